// Helpers of the transition, animation and cursor tests: pictures made for
// them and the colour of the composed frame.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "graphics/pixel_format.h"
#include "picture_game.h"

namespace graphics {
inline void PrintTo(const Rgb& colour, std::ostream* out) {
  *out << "rgb(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ")";
}
}  // namespace graphics

namespace testing_support {

// A 640x480 mask: the mask colour (white) left of `whiteUpTo`, black right of it.
std::string wipeMaskBmp(int whiteUpTo);
// A picture whose every column has its own colour: red = x / 5 (wrapping at
// 256), green = y / 2, blue 0x40.
std::string columnsBmp(int width, int height);
// The colour of the columnsBmp picture at (x, y).
graphics::Rgb columnsColour(int x, int y);

// The colour of the back surface, which holds the frame composed last.
graphics::Rgb frameColour(Engine& engine, int x, int y);
// The colour a 16-bit 5-6-5 frame shows for an 8-bit colour.
graphics::Rgb shownColour(std::uint32_t rgb);

}  // namespace testing_support
