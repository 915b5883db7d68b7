// Shows the drawn message box until the player answers it.
#include "commands/shell/message_box.h"

#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "core/cp932.h"
#include "graphics/display.h"
#include "text/message_box_view.h"

namespace shell {
namespace {

// The box only changes on input; the wait is a bound, not a pace.
constexpr std::uint32_t kInputWaitMilliseconds = 100;

// Passes a pointer to the surface's own pixels along with their layout, so the surface must stay
// alive and unchanged during the call.
void present(platform::Platform& platform, const graphics::Surface& frame) {
  const graphics::PixelFormat& format = frame.format();
  platform.presentFrame({frame.data(), frame.width(), frame.height(), frame.pitch(), format.bytesPerPixel,
                         format.redMask, format.greenMask, format.blueMask});
}

}  // namespace

std::optional<platform::MessageAnswer> askInWindow(Engine& engine, const std::string& title, const std::string& text,
                                                   platform::MessageButtons buttons) {
  platform::Platform& platform = engine.platform;
  text::TextRenderer& renderer = engine.defaultText;
  // The face comes before the window, so a missing font returns without having opened a window. A
  // face that is already loaded is kept.
  if (!renderer.hasFace() && !renderer.openFace(engine.options.defaultFontFamily)) return std::nullopt;
  if (!platform.windowOpen() && !platform.createWindow(title, platform::DisplayMode::Windowed)) return std::nullopt;

  // Over the game's frame when there is one, else over black.
  const graphics::Surface& back = engine.display.backSurface;
  // Held as a separate surface for the whole loop, so drawing the box does not touch the back
  // surface.
  const graphics::Surface background =
      engine.display.open && !back.empty()
          ? back
          : graphics::Surface(graphics::kScreenWidth, graphics::kScreenHeight, engine.options.layout16);
  text::MessageBoxView view(core::utf8ToShiftJis(title), core::utf8ToShiftJis(text), buttons, renderer);
  platform.setCursorVisible(true);
  std::optional<platform::MessageAnswer> answer;
  // redraw starts out true so that the box is on screen before the first event is polled.
  for (bool redraw = true; !answer;) {
    if (redraw) {
      // Each redraw starts from a fresh copy of the background; drawing onto the last picture
      // would leave traces of the box's earlier state.
      graphics::Surface shown = background;
      view.draw(shown, renderer);
      present(platform, shown);
    }
    platform::InputEvent event;
    if (!platform.pollEvent(event)) {
      // With no event pending nothing has changed, so the flag is cleared; otherwise the same
      // picture would be drawn again after each wait.
      redraw = false;
      platform.waitForEvent(kInputWaitMilliseconds);
      continue;
    }
    answer = view.handle(event, redraw);
  }
  // Without an open display there is no game frame to put back, and the box's last picture stays
  // presented.
  if (engine.display.open) graphics::presentFrame(engine);
  return answer;
}

}  // namespace shell
