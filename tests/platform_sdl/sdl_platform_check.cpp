// Manual check of the SDL backend on a real display: shows a test frame,
// draws a cross where the mouse maps to in frame coordinates and prints
// every input event. Usage:
//   sdl_platform_check [windowed|fullscreen] [565|555|24] [SECONDS] [--ask] [--beep]
// --ask shows a Yes/No/Cancel box before the window; F1 beeps; Ctrl toggles
// the cursor; Up starts text input (the input method's window near the
// frame's centre) and Down ends it; Esc or closing the window ends the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "test_frame.h"

namespace {

using platform::testing::Layout;

// Eight bars of 80 pixels fill the 640 columns, so x must lie in 0 to 639: 79 is still white, 80
// starts yellow, and 640 would index past the table.
std::uint32_t barColour(int x) {
  constexpr std::uint32_t kBars[] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
  return kBars[x / 80];
}

// Colour bars above; red, green and blue ramps; a one-pixel checkerboard at
// the bottom left (scaling must keep it sharp); a red border on the frame's
// outermost pixels (nothing may be cut off); a cross at the mouse position.
std::uint32_t patternAt(int x, int y, int mouseX, int mouseY) {
  // Tested first, so the cross covers the border and everything inside it. Each arm is one pixel
  // thick and 15 long, because the strict comparisons admit offsets from -7 to 7.
  if ((x == mouseX && y > mouseY - 8 && y < mouseY + 8) || (y == mouseY && x > mouseX - 8 && x < mouseX + 8)) {
    return 0xFF8000;
  }
  if (x == 0 || y == 0 || x == 639 || y == 479) return 0xFF0000;
  if (y < 240) return barColour(x);
  // Scales the column to one byte: 0 gives 0, 320 gives 128, 639 gives 255. It never reaches 256,
  // so the shifts below cannot spill into the neighbouring channel.
  const std::uint32_t level = static_cast<std::uint32_t>(x * 256 / 640);
  if (y < 300) return level << 16;
  if (y < 360) return level << 8;
  if (y < 420) return level;
  // Neighbouring pixels differ in the parity of x + y, which makes a checkerboard with no two
  // equal pixels side by side. Any blending while scaling turns it grey.
  if (x < 64) return (x + y) % 2 == 0 ? 0xFFFFFF : 0x000000;
  return 0x808080;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a key
// added later. F1 leaves through the final return, which also gives every path a value.
const char* keyName(platform::Key key) {
  switch (key) {
    case platform::Key::Enter: return "Enter";
    case platform::Key::Space: return "Space";
    case platform::Key::Escape: return "Escape";
    case platform::Key::Control: return "Control";
    case platform::Key::Up: return "Up";
    case platform::Key::Down: return "Down";
    case platform::Key::Left: return "Left";
    case platform::Key::Right: return "Right";
    case platform::Key::Tab: return "Tab";
    case platform::Key::F12: return "F12";
    case platform::Key::PageUp: return "PageUp";
    case platform::Key::PageDown: return "PageDown";
    case platform::Key::A: return "A";
    case platform::Key::F5: return "F5";
    case platform::Key::F6: return "F6";
    case platform::Key::F7: return "F7";
    case platform::Key::F8: return "F8";
    case platform::Key::F9: return "F9";
    case platform::Key::F10: return "F10";
    case platform::Key::F2: return "F2";
    case platform::Key::F1: break;
  }
  return "F1";
}

// Built like keyName: the last answer, Cancel, breaks out to the closing return.
const char* answerName(platform::MessageAnswer answer) {
  switch (answer) {
    case platform::MessageAnswer::Ok: return "ok";
    case platform::MessageAnswer::Yes: return "yes";
    case platform::MessageAnswer::No: return "no";
    case platform::MessageAnswer::Cancel: break;
  }
  return "cancel";
}

}  // namespace

int main(int argumentCount, char** arguments) {
  platform::DisplayMode mode = platform::DisplayMode::Windowed;
  Layout layout = Layout::Rgb565;
  std::uint32_t seconds = 60;
  bool ask = false;
  bool beepAtStart = false;
  // Arguments may come in any order, and for the same setting the last one wins.
  for (int index = 1; index < argumentCount; ++index) {
    const std::string argument = arguments[index];
    if (argument == "fullscreen") {
      mode = platform::DisplayMode::FullScreen;
    } else if (argument == "windowed") {
      mode = platform::DisplayMode::Windowed;
    } else if (argument == "565") {
      layout = Layout::Rgb565;
    } else if (argument == "555") {
      layout = Layout::Rgb555;
    } else if (argument == "24") {
      layout = Layout::Bgr24;
    } else if (argument == "--ask") {
      ask = true;
    } else if (argument == "--beep") {
      beepAtStart = true;
    } else {
      // Whatever is not a known word is read as the number of seconds. Text without leading digits
      // gives 0, and then the main loop ends before its first frame.
      seconds = static_cast<std::uint32_t>(std::strtoul(argument.c_str(), nullptr, 10));
    }
  }

  platform::SdlPlatform backend;
  std::printf("wave output devices: %d\n", backend.waveOutputDeviceCount());
  if (ask) {
    // The answer is only printed. The window mode stays as the arguments set it, whichever button
    // is chosen.
    const platform::MessageAnswer answer = backend.showMessageBox(
        "表示確認", "ゲームをウインドウ・タイプでプレイしますか？\n\n（いいえを選ぶと全画面モードになります）",
        platform::MessageButtons::YesNoCancel);
    std::printf("answer %s\n", answerName(answer));
    // Output into a pipe or a file is buffered in blocks; flushing makes the line visible while
    // the program is still running.
    std::fflush(stdout);
  }
  if (!backend.createWindow("monogatari 表示確認", mode)) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  if (beepAtStart) backend.beep();

  // Far enough outside the frame that no arm of the cross reaches a pixel until the first mouse
  // move arrives.
  int mouseX = -100;
  int mouseY = -100;
  bool cursorVisible = true;
  const std::uint32_t start = backend.tickCount();
  bool running = true;
  // The limit is in milliseconds, 60000 by default, and is looked at once per pass, so a pass
  // already begun is finished.
  while (running && backend.tickCount() - start < seconds * 1000) {
    platform::InputEvent event;
    // Empties the queue before drawing, so after several moves the cross appears only at the
    // newest position.
    while (backend.pollEvent(event)) {
      switch (event.type) {
        case platform::InputEvent::Type::MouseMove:
          mouseX = event.x;
          mouseY = event.y;
          std::printf("move %d %d\n", event.x, event.y);
          break;
        case platform::InputEvent::Type::LeftButtonDown: std::printf("left %d %d\n", event.x, event.y); break;
        case platform::InputEvent::Type::RightButtonDown: std::printf("right %d %d\n", event.x, event.y); break;
        case platform::InputEvent::Type::KeyDown:
          std::printf("key %s\n", keyName(event.key));
          if (event.key == platform::Key::Escape) running = false;
          if (event.key == platform::Key::F1) backend.beep();
          if (event.key == platform::Key::Up) backend.beginTextInput({200, 200, 240, 28});
          if (event.key == platform::Key::Down) backend.endTextInput();
          if (event.key == platform::Key::Control) {
            cursorVisible = !cursorVisible;
            backend.setCursorVisible(cursorVisible);
          }
          break;
        case platform::InputEvent::Type::KeyUp: std::printf("release %s\n", keyName(event.key)); break;
        case platform::InputEvent::Type::MouseLeft: std::printf("leave\n"); break;
        case platform::InputEvent::Type::TextInput: std::printf("text %s\n", event.text.c_str()); break;
        case platform::InputEvent::Type::TextBackspace: std::printf("backspace\n"); break;
        case platform::InputEvent::Type::MouseWheel: std::printf("wheel %d\n", event.y); break;
        case platform::InputEvent::Type::CloseRequest:
          std::printf("close\n");
          // Only ends the outer loop: events still queued are printed and one more frame is shown
          // before the window goes.
          running = false;
          break;
      }
      std::fflush(stdout);
    }
    // The pattern is computed anew on each pass because the cross may have moved. The frame is
    // kept in a variable so that its pixels outlive the view handed to presentFrame.
    const auto frame =
        platform::testing::makeFrame(layout, 640, 480, [&](int x, int y) { return patternAt(x, y, mouseX, mouseY); });
    backend.presentFrame(frame.view());
    // Caps the loop at about 33 passes a second instead of keeping a processor busy.
    backend.sleep(30);
  }
  backend.destroyWindow();
  // This second call runs with no window left, a case the backend has to accept.
  backend.destroyWindow();
  return 0;
}
