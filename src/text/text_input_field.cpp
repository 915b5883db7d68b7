// The text field's box, its text scrolled to show the end, and the caret.
#include "text/text_input_field.h"

#include "core/sjis.h"
#include "graphics/pixel_operations.h"

namespace text {
namespace {

constexpr int kFieldTextHeight = 16;

}  // namespace

void drawTextInputField(TextRenderer& renderer, std::string_view typed, graphics::Surface& frame) {
  const graphics::Rect& box = kInputDialogRect;
  const graphics::Rect& field = kInputFieldRect;
  graphics::fillRect(frame, box.x, box.y, box.width, box.height, 0, 0, 0);
  graphics::fillRect(frame, box.x + 1, box.y + 1, box.width - 2, box.height - 2, 255, 255, 255);
  // Automatic horizontal scrolling: the end of a long text stays in view.
  std::string_view shown = typed;
  while (!shown.empty() && renderer.measureWidth(shown, kFieldTextHeight) > field.width - 2)
    shown.remove_prefix(core::characterLength(shown, 0));
  const DrawStyle style{.colour = {0, 0, 0}, .pixelHeight = kFieldTextHeight};
  const int textY = field.y + (field.height - kFieldTextHeight) / 2;
  const int width = renderer.drawText(frame, field.x + 1, textY, shown, style);
  graphics::fillRect(frame, field.x + 1 + width, textY, 1, kFieldTextHeight, 0, 0, 0);
}

}  // namespace text
