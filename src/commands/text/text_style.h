// The text style of the windows: keywords of a line to colour and size, and
// the font object made from size and face.
#pragma once

#include <string_view>

class Engine;

namespace text {

// applyTextStyle: colour and size from the keywords anywhere in the line,
// then createTextFont.
void applyTextStyle(Engine& engine, std::string_view line);
// The font of the style's face and size; the proportional gothic face when
// the style's face cannot be made.
void createTextFont(Engine& engine);

}  // namespace text
