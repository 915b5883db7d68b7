// A message box drawn by the game itself into its 640x480 frame, for when
// the platform has none to show: title bar, text, the platform's buttons with
// their labels, the keyboard (Return or Space presses the chosen button,
// Left, Right and Tab choose, Esc stands for the escape button) and the
// mouse (a click on a button presses it; the button under the pointer
// lights up). Layout and input only; the loop that shows it is
// message_box.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphics/surface.h"
#include "platform/message_buttons.h"
#include "platform/platform.h"
#include "text/text_renderer.h"

namespace text {

class MessageBoxView {
 public:
  // Texts in Shift_JIS; the layout is measured with the renderer's face.
  MessageBoxView(std::string shiftJisTitle, std::string shiftJisText, platform::MessageButtons buttons,
                 text::TextRenderer& renderer);

  // The answer when the event answers the box; `redraw` tells whether what
  // the box shows changed.
  std::optional<platform::MessageAnswer> handle(const platform::InputEvent& event, bool& redraw);

  // Draws the box over whatever `frame` holds.
  void draw(graphics::Surface& frame, text::TextRenderer& renderer) const;

  const graphics::Rect& boxRect() const { return box_; }
  const graphics::Rect& buttonRect(int index) const { return buttonRects_[static_cast<std::size_t>(index)]; }
  int buttonCount() const { return buttons_.count; }
  int focusedButton() const { return focused_; }

 private:
  int buttonAt(int x, int y) const;

  std::string title_;
  std::vector<std::string> lines_;
  platform::MessageButtonSet buttons_;
  int cellHeight_ = 16;
  graphics::Rect box_;
  std::vector<graphics::Rect> buttonRects_;
  int focused_ = 0;
  int hovered_ = -1;
};

}  // namespace text
