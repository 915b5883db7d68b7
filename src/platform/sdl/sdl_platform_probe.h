// Test access to the SDL backend: synthetic input events in window
// coordinates and a read-back of what the window shows, so tests can check
// the backend without naming SDL themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace platform {

enum class ProbeKey {
  Return,
  KeypadEnter,
  AltReturn,
  Space,
  Escape,
  LeftControl,
  RightControl,
  Up,
  Down,
  Left,
  Right,
  Tab,
  PageUp,
  PageDown,
  F1,
  F2,
  F12,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  LetterA,
  LetterB,
  LeftShift
};
enum class ProbeButton { Left, Right, Middle };
enum class ProbeWindowEvent { Close, Leave, Enter, Exposed };
enum class ProbeStickAxis { LeftX, LeftY };

struct OutputImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row after row
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class SdlPlatformProbe {
 public:
  explicit SdlPlatformProbe(SdlPlatform& platform) : platform_(platform) {}

  // Makes the next SdlPlatform use SDL's dummy video driver, which needs
  // neither a display nor a window manager, and take a controller's input
  // without the keyboard's focus. Call before constructing it.
  static void selectVideoWithoutDisplay();

  // Each queues one event for the game window; false without a window.
  bool pushMouseMove(int windowX, int windowY);
  bool pushButtonDown(ProbeButton button, int windowX, int windowY, int clicks);
  bool pushKeyDown(ProbeKey key, bool repeat);
  bool pushKeyUp(ProbeKey key);
  bool pushWindowEvent(ProbeWindowEvent windowEvent);
  // Notches of the wheel, positive up.
  bool pushWheel(int notches);
  bool pushQuit();

  // A virtual game controller, plugged in and pulled out as a real one
  // would be; what it sends arrives with the events SDL gathers next.
  bool plugInController();
  void pullOutController();
  bool setControllerButton(ControllerButton button, bool down);
  bool setControllerStick(ProbeStickAxis axis, int value);

  bool resizeWindow(int width, int height);
  // The window's size in window coordinates, as mouse events report them.
  std::optional<std::pair<int, int>> windowSize();
  // Redraws the last presented frame and reads the output back.
  std::optional<OutputImage> readOutput();

 private:
  bool pushKey(ProbeKey key, bool down, bool repeat);

  SdlPlatform& platform_;
  // The virtual controller's joystick, held open by the probe.
  std::optional<std::int32_t> controllerId_;
};

}  // namespace platform
