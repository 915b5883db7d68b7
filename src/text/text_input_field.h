// The drawing of the in-game text field over the composed frame.
#pragma once

#include <string_view>

#include "graphics/surface.h"
#include "text/text_renderer.h"

namespace text {

// Placement in frame pixels: the dialog sits at (100, 100) dialog units of
// the client area, 120 x 14 units; with the 8 x 16 system font one unit is 2
// pixels each way. The edit field lies 1 unit inside the thin border.
inline constexpr graphics::Rect kInputDialogRect{200, 200, 240, 28};
inline constexpr graphics::Rect kInputFieldRect{202, 202, 236, 24};

// The field's box, the end of `typed` (Shift_JIS) that fits and the caret.
void drawTextInputField(TextRenderer& renderer, std::string_view typed, graphics::Surface& frame);

}  // namespace text
