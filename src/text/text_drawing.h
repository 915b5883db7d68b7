// Text in a face, a cell height and a colour onto any surface: the one way
// windows and menus draw their strings and measure them.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "graphics/pixel_format.h"
#include "graphics/surface.h"
#include "text/font_catalog.h"

namespace text {

// A font object: a face and the cell height in pixels. Without a face it
// draws nothing and measures 0.
struct TextFont {
  std::shared_ptr<FontFace> face;
  int pixelHeight = 18;
};

// The font of a face name (Shift_JIS, as resolveFaceName gives it, or a
// family of the font folder) at a cell height; its face is null when no
// installed face has that name.
TextFont makeTextFont(FontCatalog& fonts, std::string_view shiftJisFace, int pixelHeight);

// Draws Shift_JIS text with the top-left of its first cell at (x, y),
// clipped to the surface, without anti-aliasing. With a background the
// cells are filled with it first (the opaque mode windows use to keep glyph
// cells in their transparent colour); without one only ink is written.
// Returns the width of the text in pixels.
int drawTextString(graphics::Surface& surface, int x, int y, std::string_view shiftJisText, const TextFont& font,
                   graphics::Rgb colour, std::optional<graphics::Rgb> background);
int measureTextString(std::string_view shiftJisText, const TextFont& font);

}  // namespace text
