// What a game controller's buttons and left stick do, as the keys and clicks
// the engine already knows, so that a player with a handheld needs no
// keyboard and the engine knows nothing of controllers. The D-pad and the
// stick are held directions, repeated while held like a held key.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace platform {

// The buttons as SDL's game controller names them, by position on an Xbox
// pad (A at the bottom of the four), in SDL's order.
enum class ControllerButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// A press is a key, the right button at the pointer, or nothing.
struct ControllerPress {
  enum class Kind { Nothing, Key, RightButton };
  Kind kind = Kind::Nothing;
  Key key = Key::Enter;
  bool operator==(const ControllerPress&) const = default;
};

ControllerPress controllerPress(ControllerButton button);
// The D-pad's buttons: their key repeats while the button is held.
bool isDirectionButton(ControllerButton button);

// Stick positions run from -32768 to 32767, y growing downwards. The stick
// points the way of its larger axis once that axis passes kStickPress, and
// keeps pointing it until the axis falls back under kStickRelease (or
// another way passes kStickPress), so that a stick resting near the edge of
// the dead zone does not press again and again.
inline constexpr int kStickPress = 16000;
inline constexpr int kStickRelease = 8000;
// A held direction repeats after kRepeatDelay, then every kRepeatInterval
// (milliseconds): slow enough to stop on the area wanted.
inline constexpr std::uint32_t kRepeatDelay = 400;
inline constexpr std::uint32_t kRepeatInterval = 150;

// The direction held on the D-pad or the stick, the last one pressed.
class HeldDirection {
 public:
  // A D-pad press: its key, sent at once.
  Key press(Key direction, std::uint32_t now);
  // A D-pad release; another direction held since is kept.
  void release(Key direction);
  // The stick's new position: the key to send now when it starts pointing
  // a new way.
  std::optional<Key> moveStick(int x, int y, std::uint32_t now);
  // Forgets what is held (the controller went away).
  void clear();
  // The key to repeat at `now`, when a repeat is due.
  std::optional<Key> repeatDue(std::uint32_t now);
  // Milliseconds until the next repeat; nothing while no direction is held.
  std::optional<std::uint32_t> untilRepeat(std::uint32_t now) const;

 private:
  std::optional<Key> held_;
  std::optional<Key> stick_;
  std::uint32_t lastSent_ = 0;
  std::uint32_t interval_ = kRepeatDelay;
};

}  // namespace platform
