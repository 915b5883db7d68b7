// The controller's button table and the held direction's repeat.
#include "platform/sdl/controller_mapping.h"

#include <cstdlib>

#include "core/tick_time.h"

namespace platform {
namespace {

struct ButtonRow {
  ControllerButton button;
  ControllerPress press;
};

constexpr ControllerPress keyPress(Key key) { return {ControllerPress::Kind::Key, key}; }

// A clicks and is Enter (an open choice takes the highlighted option); Y
// hides the windows as Ctrl does; X opens the backlog and the shoulders
// switch skipping and auto-advance by their keys; Start opens the settings
// panel by its key. Back, Guide and the stick buttons do nothing: a press
// by mistake there costs nothing.
constexpr ButtonRow kButtonRows[] = {
    {ControllerButton::A, keyPress(Key::Enter)},
    {ControllerButton::B, {ControllerPress::Kind::RightButton}},
    {ControllerButton::X, keyPress(Key::PageUp)},
    {ControllerButton::Y, keyPress(Key::Control)},
    {ControllerButton::Start, keyPress(Key::F2)},
    {ControllerButton::LeftShoulder, keyPress(Key::Tab)},
    {ControllerButton::RightShoulder, keyPress(Key::A)},
    {ControllerButton::DpadUp, keyPress(Key::Up)},
    {ControllerButton::DpadDown, keyPress(Key::Down)},
    {ControllerButton::DpadLeft, keyPress(Key::Left)},
    {ControllerButton::DpadRight, keyPress(Key::Right)},
};

// The way the stick points with hysteresis: `pointing` is the way it pointed
// before.
std::optional<Key> stickDirection(int x, int y, std::optional<Key> pointing) {
  auto reach = [&](Key direction) {
    switch (direction) {
      case Key::Up: return -y;
      case Key::Down: return y;
      case Key::Left: return -x;
      default: return x;
    }
  };
  const bool across = std::abs(x) >= std::abs(y);
  const Key nearest = across ? (x < 0 ? Key::Left : Key::Right) : (y < 0 ? Key::Up : Key::Down);
  if (reach(nearest) >= kStickPress) return nearest;
  if (pointing && reach(*pointing) >= kStickRelease) return pointing;
  return std::nullopt;
}

}  // namespace

ControllerPress controllerPress(ControllerButton button) {
  for (const ButtonRow& row : kButtonRows)
    if (row.button == button) return row.press;
  return {};
}

bool isDirectionButton(ControllerButton button) {
  return button == ControllerButton::DpadUp || button == ControllerButton::DpadDown ||
         button == ControllerButton::DpadLeft || button == ControllerButton::DpadRight;
}

Key HeldDirection::press(Key direction, std::uint32_t now) {
  held_ = direction;
  lastSent_ = now;
  interval_ = kRepeatDelay;
  return direction;
}

void HeldDirection::release(Key direction) {
  if (held_ == direction) held_.reset();
}

std::optional<Key> HeldDirection::moveStick(int x, int y, std::uint32_t now) {
  const std::optional<Key> pointing = stickDirection(x, y, stick_);
  if (pointing == stick_) return std::nullopt;
  if (stick_) release(*stick_);
  stick_ = pointing;
  if (!pointing) return std::nullopt;
  return press(*pointing, now);
}

void HeldDirection::clear() {
  held_.reset();
  stick_.reset();
}

std::optional<Key> HeldDirection::repeatDue(std::uint32_t now) {
  if (!held_ || core::ticksSince(now, lastSent_) < interval_) return std::nullopt;
  lastSent_ = now;
  interval_ = kRepeatInterval;
  return held_;
}

std::optional<std::uint32_t> HeldDirection::untilRepeat(std::uint32_t now) const {
  if (!held_) return std::nullopt;
  const std::uint32_t since = core::ticksSince(now, lastSent_);
  return since >= interval_ ? 0 : interval_ - since;
}

}  // namespace platform
