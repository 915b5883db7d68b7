// The controller's buttons as keys and clicks, and the held direction of the
// D-pad and the stick: its dead zone and its repeat.
#include "platform/sdl/controller_mapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using Kind = ControllerPress::Kind;

TEST(ControllerMappingTest, EachButtonIsTheKeyOrClickOfItsAction) {
  struct Case {
    ControllerButton button;
    ControllerPress expected;
  } const cases[] = {
      {ControllerButton::A, {Kind::Key, Key::Enter}},
      {ControllerButton::B, {Kind::RightButton}},
      {ControllerButton::X, {Kind::Key, Key::PageUp}},
      {ControllerButton::Y, {Kind::Key, Key::Control}},
      {ControllerButton::Start, {Kind::Key, Key::F2}},
      {ControllerButton::LeftShoulder, {Kind::Key, Key::Tab}},
      {ControllerButton::RightShoulder, {Kind::Key, Key::A}},
      {ControllerButton::DpadUp, {Kind::Key, Key::Up}},
      {ControllerButton::DpadDown, {Kind::Key, Key::Down}},
      {ControllerButton::DpadLeft, {Kind::Key, Key::Left}},
      {ControllerButton::DpadRight, {Kind::Key, Key::Right}},
      {ControllerButton::Back, {}},
      {ControllerButton::Guide, {}},
      {ControllerButton::LeftStick, {}},
      {ControllerButton::RightStick, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    EXPECT_EQ(controllerPress(c.button), c.expected);
    EXPECT_EQ(isDirectionButton(c.button),
              c.expected.kind == Kind::Key && (c.expected.key == Key::Up || c.expected.key == Key::Down ||
                                               c.expected.key == Key::Left || c.expected.key == Key::Right));
  }
}

TEST(HeldDirectionTest, HeldDpadRepeatsAfterTheDelayThenAtTheInterval) {
  HeldDirection held;
  EXPECT_FALSE(held.untilRepeat(0).has_value());
  const std::uint32_t start = 0xFFFFFF00;  // the clock wraps while held
  EXPECT_EQ(held.press(Key::Down, start), Key::Down);
  EXPECT_EQ(held.untilRepeat(start + 100), kRepeatDelay - 100);
  EXPECT_FALSE(held.repeatDue(start + kRepeatDelay - 1));
  EXPECT_EQ(held.repeatDue(start + kRepeatDelay), Key::Down);
  EXPECT_FALSE(held.repeatDue(start + kRepeatDelay + kRepeatInterval - 1));
  EXPECT_EQ(held.repeatDue(start + kRepeatDelay + kRepeatInterval), Key::Down);
  // Right pressed while Down is held takes over; releasing Down keeps it.
  EXPECT_EQ(held.press(Key::Right, start + 1000), Key::Right);
  held.release(Key::Down);
  EXPECT_EQ(held.repeatDue(start + 1000 + kRepeatDelay), Key::Right);
  held.release(Key::Right);
  EXPECT_FALSE(held.repeatDue(start + 5000));
  EXPECT_FALSE(held.untilRepeat(start + 5000).has_value());
}

TEST(HeldDirectionTest, StickPointsPastItsDeadZoneAndLetsGoInsideIt) {
  struct Step {
    int x;
    int y;
    std::optional<Key> sent;
  } const steps[] = {
      {4000, 3000, std::nullopt},            // resting off centre
      {kStickPress - 1, 0, std::nullopt},    // not far enough
      {kStickPress, 2000, Key::Right},       // pressed once
      {30000, 5000, std::nullopt},           // still right: no second press
      {kStickRelease, 0, std::nullopt},      // still right above the release zone
      {kStickRelease - 1, 0, std::nullopt},  // let go
      {0, -20000, Key::Up},
      {-25000, -20000, Key::Left},  // turned: the nearer axis wins
      {-25000, 30000, Key::Down},
      {0, 0, std::nullopt},
  };
  HeldDirection held;
  std::uint32_t now = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
    EXPECT_EQ(held.moveStick(step.x, step.y, now), step.sent);
    now += 10;
  }
  EXPECT_FALSE(held.untilRepeat(now).has_value()) << "the centred stick holds nothing";
  // A stick held down repeats like the D-pad.
  EXPECT_EQ(held.moveStick(0, 32767, now), Key::Down);
  EXPECT_EQ(held.repeatDue(now + kRepeatDelay), Key::Down);
}

}  // namespace
}  // namespace platform
