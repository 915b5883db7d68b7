// The SDL backend on SDL's dummy video driver: presented frames in every
// pixel layout, stretch and full-screen scaling, the translation of input
// events into frame coordinates and keys, and waiting for input; the audio
// output on SDL's dummy audio driver.
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform_probe.h"
#include "test_frame.h"

namespace platform {
namespace {

using testing::Layout;
using testing::makeFrame;

// Channels of 0 and 255 survive every layout exactly.
std::uint32_t patternColour(int x, int y) {
  // The last term shifts the sequence from one block of 7 by 3 pixels to the next, so a displaced
  // row or swapped axes show up as wrong colours. At (7, 3) the sum is 21 + 15 + 1 = 37, and 37 %
  // 7 = 2 picks blue.
  constexpr std::uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00, 0xFF00FF};
  return kColours[static_cast<unsigned>(x * 3 + y * 5 + (x / 7) * (y / 3)) % 7];
}

// Gives each test its own backend on a video driver that needs no display, and a probe that feeds
// input in and reads the shown pixels back. Tests push input through the probe and collect the
// result with events().
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the backend is constructed, so the choice of driver is already in place when
    // SDL is started.
    SdlPlatformProbe::selectVideoWithoutDisplay();
    platform_ = std::make_unique<SdlPlatform>();
    probe_ = std::make_unique<SdlPlatformProbe>(*platform_);
  }

  // Returns false when no window can be made, which OPEN_OR_SKIP turns into a skip. Emptying the
  // queue here lets the tests count exactly the events they push themselves.
  bool open(DisplayMode mode) {
    if (!platform_->createWindow("monogatari テスト", mode)) return false;
    drain();
    return true;
  }

  // Discards what window creation queued (shown, exposed, ...).
  void drain() {
    InputEvent event;
    while (platform_->pollEvent(event)) {}
  }

  // Polls until the queue is empty and keeps the order of arrival, which the tests rely on when
  // they index the result.
  std::vector<InputEvent> events() {
    std::vector<InputEvent> result;
    InputEvent event;
    while (platform_->pollEvent(event)) result.push_back(event);
    return result;
  }

  std::unique_ptr<SdlPlatform> platform_;
  // Built on a reference to the backend and declared after it, so it is destroyed first and never
  // outlives what it refers to.
  std::unique_ptr<SdlPlatformProbe> probe_;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on without a window.
#define OPEN_OR_SKIP(mode) \
  if (!open(mode)) GTEST_SKIP() << "no SDL window could be opened"

// The bits a layout keeps of each channel; how the display widens them
// again is the renderer's business.
std::uint32_t keptBits(Layout layout) {
  // The masks apply to 0xRRGGBB: F8 keeps the top five bits of a channel, FC the top six. The
  // 24-bit layout loses nothing and falls through to the full mask.
  switch (layout) {
    case Layout::Rgb565: return 0xF8FCF8;
    case Layout::Rgb555: return 0xF8F8F8;
    case Layout::Bgr24: break;
  }
  return 0xFFFFFF;
}

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in that base a second time.
class PresentLayoutTest : public SdlPlatformTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(PresentLayoutTest, WindowShowsTheFramePixelForPixel) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  const auto frame = makeFrame(GetParam(), 640, 480, patternColour);
  platform_->presentFrame(frame.view());
  const std::optional<OutputImage> output = probe_->readOutput();
  ASSERT_TRUE(output.has_value());
  // The size is asserted before the loop: only at 640 by 480 does one output pixel stand for one
  // frame pixel, and only then are all the coordinates read below inside the image.
  ASSERT_EQ(output->width, 640);
  ASSERT_EQ(output->height, 480);
  const std::uint32_t kept = keptBits(GetParam());
  int mismatches = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Both sides are masked, so bits the layout cannot hold do not count. The counter moves only
      // on a mismatch, since && stops earlier otherwise; the first five are printed and the rest
      // just counted, which keeps a wholly wrong frame from flooding the log.
      if ((output->at(x, y) & kept) != (patternColour(x, y) & kept) && mismatches++ < 5) {
        ADD_FAILURE() << "at (" << x << ", " << y << ") shown " << std::hex << output->at(x, y) << ", framed "
                      << patternColour(x, y);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PresentLayoutTest, ::testing::Values(Layout::Rgb565, Layout::Rgb555, Layout::Bgr24),
                         [](const ::testing::TestParamInfo<Layout>& layoutInfo) {
                           // Names each instance after its layout instead of its index. GoogleTest
                           // requires these names to be unique and free of spaces and punctuation.
                           return layoutInfo.param == Layout::Rgb565   ? "Rgb565"
                                  : layoutInfo.param == Layout::Rgb555 ? "Rgb555"
                                                                       : "Bgr24";
                         });

TEST_F(SdlPlatformTest, SwitchingLayoutsBetweenFramesShowsEachCorrectly) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  // The temporary frame lives until the end of the full statement, so its view stays valid
  // throughout the call. Going from three bytes a pixel to two would leave wrong colours if
  // anything of the first layout were still in use.
  platform_->presentFrame(makeFrame(Layout::Bgr24, 640, 480, [](int, int) { return 0xFF0000u; }).view());
  platform_->presentFrame(makeFrame(Layout::Rgb565, 640, 480, [](int, int) { return 0x0000FFu; }).view());
  const std::optional<OutputImage> output = probe_->readOutput();
  ASSERT_TRUE(output.has_value());
  EXPECT_EQ(output->at(320, 240), 0x0000FFu);
}

TEST_F(SdlPlatformTest, WindowedFrameKeepsItsAspectInAResizedWindow) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  // The resize itself queues window events, which are drained before the frame is presented.
  ASSERT_TRUE(probe_->resizeWindow(1280, 720));
  drain();
  // Left half red, right half blue, bottom row white.
  platform_->presentFrame(makeFrame(Layout::Bgr24, 640, 480, [](int x, int y) {
                            // The bottom row is tested first, so it is white across both halves.
                            if (y == 479) return 0xFFFFFFu;
                            return x < 320 ? 0xFF0000u : 0x0000FFu;
                          }).view());
  const std::optional<OutputImage> output = probe_->readOutput();
  ASSERT_TRUE(output.has_value());
  ASSERT_EQ(output->width, 1280);
  ASSERT_EQ(output->height, 720);
  // Scaled by 1.5 with black bars left and right of the 960 x 720 frame.
  EXPECT_EQ(output->at(159, 0), 0x000000u);
  // The factor is the smaller of 1280 / 640 = 2 and 720 / 480 = 1.5. The frame is therefore 960
  // wide and starts at (1280 - 960) / 2 = 160, with its last column at 1119.
  EXPECT_EQ(output->at(160, 0), 0xFF0000u);
  EXPECT_EQ(output->at(1119, 0), 0x0000FFu);
  EXPECT_EQ(output->at(1120, 0), 0x000000u);
  // Frame column 320 starts at 160 + 320 * 1.5 = 640, so the colours must meet exactly between 639
  // and 640.
  EXPECT_EQ(output->at(639, 300), 0xFF0000u);
  EXPECT_EQ(output->at(640, 300), 0x0000FFu);
  // Frame row 479 starts at 718.5. Output row 719 lies wholly in it and 717 wholly in row 478; row
  // 718 covers parts of both and is not checked.
  EXPECT_EQ(output->at(160, 719), 0xFFFFFFu);
  EXPECT_EQ(output->at(160, 717), 0xFF0000u);
}

TEST_F(SdlPlatformTest, WindowedMouseIsMappedToFrameCoordinatesAfterAResize) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  ASSERT_TRUE(probe_->resizeWindow(1280, 720));
  drain();
  // The bar is subtracted before dividing: (1119 - 160) / 1.5 gives 639 and 719 / 1.5 gives 479.
  // The click at (640, 360) becomes (320, 240) in the same way.
  probe_->pushMouseMove(1119, 719);
  probe_->pushButtonDown(ProbeButton::Left, 640, 360, 1);
  const std::vector<InputEvent> received = events();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type, InputEvent::Type::MouseMove);
  EXPECT_EQ(received[0].x, 639);
  EXPECT_EQ(received[0].y, 479);
  EXPECT_EQ(received[1].type, InputEvent::Type::LeftButtonDown);
  EXPECT_EQ(received[1].x, 320);
  EXPECT_EQ(received[1].y, 240);
}

TEST_F(SdlPlatformTest, FullScreenScalesFrameToTheDesktopAndMapsTheMouseBack) {
  OPEN_OR_SKIP(DisplayMode::FullScreen);
  const std::optional<std::pair<int, int>> size = probe_->windowSize();
  ASSERT_TRUE(size.has_value());
  platform_->presentFrame(
      makeFrame(Layout::Bgr24, 640, 480, [](int x, int) { return x < 320 ? 0x00FF00u : 0xFF00FFu; }).view());
  const std::optional<OutputImage> output = probe_->readOutput();
  ASSERT_TRUE(output.has_value());
  // The desktop's size is not known beforehand, so the expected place is worked out from the
  // output actually read.
  const FramePlacement placement = placeFrame(output->width, output->height, 640, 480, FrameFit::Letterbox);
  const int middleY = output->height / 2;
  EXPECT_EQ(output->at(placement.x, middleY), 0x00FF00u);
  EXPECT_EQ(output->at(placement.x + placement.width - 1, middleY), 0xFF00FFu);
  // The bar is checked only where there is one; on a 4:3 desktop the frame starts at column 0 and
  // there is no pixel to its left.
  if (placement.x > 0) { EXPECT_EQ(output->at(placement.x - 1, middleY), 0x000000u); }

  // The window's last point is the frame's last pixel where the frame reaches that corner. At
  // 1024x768 the factor is 1.6, and 1023 / 1.6 gives 639, 767 / 1.6 gives 479.
  probe_->pushMouseMove(size->first - 1, size->second - 1);
  const std::vector<InputEvent> received = events();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].x, 639);
  EXPECT_EQ(received[0].y, 479);
}

TEST_F(SdlPlatformTest, EachPressOfADoubleClickCounts) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  probe_->pushButtonDown(ProbeButton::Left, 100, 50, 1);
  // The last argument is the click count: 2 marks the second press of a double click, which must
  // arrive as an ordinary press and not be swallowed or merged.
  probe_->pushButtonDown(ProbeButton::Left, 100, 50, 2);
  probe_->pushButtonDown(ProbeButton::Right, 10, 20, 1);
  probe_->pushButtonDown(ProbeButton::Right, 10, 20, 2);
  const std::vector<InputEvent> received = events();
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0].type, InputEvent::Type::LeftButtonDown);
  EXPECT_EQ(received[1].type, InputEvent::Type::LeftButtonDown);
  EXPECT_EQ(received[1].x, 100);
  EXPECT_EQ(received[1].y, 50);
  EXPECT_EQ(received[2].type, InputEvent::Type::RightButtonDown);
  EXPECT_EQ(received[3].type, InputEvent::Type::RightButtonDown);
}

TEST_F(SdlPlatformTest, KeysArriveOnEveryKeyDownIncludingAutoRepeat) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  struct KeyCase {
    ProbeKey pressed;
    Key expected;
  };
  const KeyCase cases[] = {
      {ProbeKey::Return, Key::Enter},
      {ProbeKey::KeypadEnter, Key::Enter},
      {ProbeKey::Space, Key::Space},
      {ProbeKey::Escape, Key::Escape},
      {ProbeKey::LeftControl, Key::Control},
      {ProbeKey::RightControl, Key::Control},
      {ProbeKey::Up, Key::Up},
      {ProbeKey::Down, Key::Down},
      {ProbeKey::F1, Key::F1},
      {ProbeKey::F2, Key::F2},
      {ProbeKey::Left, Key::Left},
      {ProbeKey::Right, Key::Right},
      {ProbeKey::Tab, Key::Tab},
      {ProbeKey::PageUp, Key::PageUp},
      {ProbeKey::PageDown, Key::PageDown},
      {ProbeKey::F12, Key::F12},
      {ProbeKey::LetterA, Key::A},
      {ProbeKey::F5, Key::F5},
      {ProbeKey::F6, Key::F6},
      {ProbeKey::F7, Key::F7},
      {ProbeKey::F8, Key::F8},
      {ProbeKey::F9, Key::F9},
      {ProbeKey::F10, Key::F10},
  };
  for (const KeyCase& c : cases) {
    // Each key is pushed as a fresh press and then as an auto-repeat, and both must come through
    // as KeyDown.
    probe_->pushKeyDown(c.pressed, false);
    probe_->pushKeyDown(c.pressed, true);
  }
  const std::vector<InputEvent> received = events();
  // Asserted, not just expected, because the loop below would otherwise index past the table.
  ASSERT_EQ(received.size(), 2 * std::size(cases));
  for (std::size_t index = 0; index < received.size(); ++index) {
    EXPECT_EQ(received[index].type, InputEvent::Type::KeyDown) << index;
    // Two events belong to each case, so dividing by two finds it: events 0 and 1 are Return, 2
    // and 3 the keypad's Enter.
    EXPECT_EQ(received[index].key, cases[index / 2].expected) << index;
  }
}

TEST_F(SdlPlatformTest, AKnownKeysReleaseArrivesOnceAndOthersAreDropped) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  // B has no counterpart among the game's keys and is dropped. The other two releases arrive
  // although no press was pushed before them.
  probe_->pushKeyUp(ProbeKey::LetterB);
  probe_->pushKeyUp(ProbeKey::Tab);
  probe_->pushKeyUp(ProbeKey::Escape);
  const std::vector<InputEvent> received = events();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type, InputEvent::Type::KeyUp);
  EXPECT_EQ(received[0].key, Key::Tab);
  EXPECT_EQ(received[1].type, InputEvent::Type::KeyUp);
  EXPECT_EQ(received[1].key, Key::Escape);
}

TEST_F(SdlPlatformTest, UnusedInputIsSkippedWithinOnePoll) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  probe_->pushKeyDown(ProbeKey::LetterB, false);
  probe_->pushKeyDown(ProbeKey::LeftShift, false);
  // Alt+Enter switches full screen; the game never sees it as Enter.
  probe_->pushKeyDown(ProbeKey::AltReturn, false);
  probe_->pushButtonDown(ProbeButton::Middle, 5, 5, 1);
  probe_->pushWindowEvent(ProbeWindowEvent::Enter);
  probe_->pushKeyDown(ProbeKey::Space, false);
  InputEvent event;
  // One call has to pass over the five unused inputs and deliver Space. Were it to return false at
  // the first of them, a loop that polls until false would stop with input still queued.
  ASSERT_TRUE(platform_->pollEvent(event));
  EXPECT_EQ(event.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(event.key, Key::Space);
  EXPECT_FALSE(platform_->pollEvent(event));
}

TEST_F(SdlPlatformTest, WheelNotchesArriveWithTheirDirection) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  probe_->pushWheel(2);
  probe_->pushWheel(-1);
  const std::vector<InputEvent> received = events();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type, InputEvent::Type::MouseWheel);
  // The notches stay together in one event, with the amount and its sign in y; a turn by two is
  // not split into two events.
  EXPECT_EQ(received[0].y, 2);
  EXPECT_EQ(received[1].y, -1);
}

TEST_F(SdlPlatformTest, WaitingForInputLeavesItForThePoll) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  // open() has emptied the queue, so a wait of zero milliseconds finds nothing and returns at
  // once.
  EXPECT_FALSE(platform_->waitForEvent(0));
  probe_->pushKeyDown(ProbeKey::Return, false);
  // Reports the queued key without taking it; the poll that follows must still find it, exactly
  // once.
  EXPECT_TRUE(platform_->waitForEvent(1000));
  const std::vector<InputEvent> received = events();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(received[0].key, Key::Enter);
}

TEST_F(SdlPlatformTest, WindowCloseQuitAndPointerLeavingAreReported) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  probe_->pushWindowEvent(ProbeWindowEvent::Leave);
  probe_->pushWindowEvent(ProbeWindowEvent::Close);
  probe_->pushQuit();
  const std::vector<InputEvent> received = events();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].type, InputEvent::Type::MouseLeft);
  // Closing the window and quitting the application are separate SDL events, but the game receives
  // the same request for both.
  EXPECT_EQ(received[1].type, InputEvent::Type::CloseRequest);
  EXPECT_EQ(received[2].type, InputEvent::Type::CloseRequest);
}

TEST_F(SdlPlatformTest, WindowCanBeDestroyedTwiceAndMadeAgain) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  platform_->destroyWindow();
  platform_->destroyWindow();
  // Without a window, frames and polls do nothing.
  platform_->presentFrame(makeFrame(Layout::Rgb565, 640, 480, patternColour).view());
  InputEvent event;
  EXPECT_FALSE(platform_->pollEvent(event));
  // Asserted instead of skipped: a window could be opened at the start of this test, so failing
  // now would mean that the teardown left something behind.
  ASSERT_TRUE(open(DisplayMode::Windowed));
  platform_->presentFrame(makeFrame(Layout::Rgb555, 640, 480, [](int, int) { return 0xFFFF00u; }).view());
  const std::optional<OutputImage> output = probe_->readOutput();
  ASSERT_TRUE(output.has_value());
  EXPECT_EQ(output->at(0, 0), 0xFFFF00u);
}

// The dummy driver plays into nothing but runs the device thread, as CI's
// machines do without a sound card.
TEST(SdlAudioOutputTest, DummyDevicePullsOnItsOwnThreadUntilClosed) {
  // Set before the backend exists, because SDL reads the variable when its audio is started.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlPlatform backend;
  // Atomic because the callback writes from the device's thread while this one reads.
  // closeAudioOutput runs before these variables go out of scope, so no callback is left that
  // could touch them.
  std::atomic<int> pulls{0};
  std::atomic<bool> wholeFrames{true};
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> onDeviceThread{true};
  const bool opened = backend.openAudioOutput({22050, 2}, [&](std::span<std::int16_t> samples) {
    // With two channels a frame is two samples, so an odd count would cut a frame in half.
    if (samples.size() % 2 != 0) wholeFrames = false;
    if (std::this_thread::get_id() == mainThread) onDeviceThread = false;
    ++pulls;
  });
  if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver here";
  // The first output is still open, so a second is refused.
  EXPECT_FALSE(backend.openAudioOutput({22050, 2}, [](std::span<std::int16_t>) {}));
  backend.resumeAudioOutput();
  // Waits for three pulls but gives up after 200 * 10 ms, about two seconds, so a device that
  // never pulls fails the test instead of hanging it.
  for (int tries = 0; tries < 200 && pulls < 3; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(pulls.load(), 3);
  backend.closeAudioOutput();
  // Taken after the close has returned. The count must not change during the next 50 ms, which
  // shows that closing leaves no callback running.
  const int pullsAtClose = pulls;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(pulls.load(), pullsAtClose);
  EXPECT_TRUE(wholeFrames);
  EXPECT_TRUE(onDeviceThread);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A virtual controller plugged in while the window is open: its presses are
// the keys and clicks of the mapping, the right click at the pointer; once
// pulled out it sends nothing.
TEST_F(SdlPlatformTest, ControllerPressesArriveAsKeysUntilItIsPulledOut) {
  OPEN_OR_SKIP(DisplayMode::Windowed);
  if (!probe_->plugInController()) GTEST_SKIP() << "SDL has no virtual controllers";
  // Drops whatever plugging in the controller queued. The mouse move below is left in the queue on
  // purpose and comes out with the first press.
  drain();
  ASSERT_TRUE(probe_->pushMouseMove(320, 240));
  // Collects only what the press produced, then releases the button and discards what follows.
  // Releasing straight away also keeps a held direction from repeating into the next check.
  auto press = [&](ControllerButton button) {
    probe_->setControllerButton(button, true);
    std::vector<InputEvent> received = events();
    probe_->setControllerButton(button, false);
    drain();
    return received;
  };
  std::vector<InputEvent> received = press(ControllerButton::A);
  // The motion first, then the press.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type, InputEvent::Type::MouseMove);
  EXPECT_EQ(received[1].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(received[1].key, Key::Enter);
  // Remembers the position as the backend reported it, already in frame coordinates, to compare
  // with the right click.
  const FramePoint pointer{received[0].x, received[0].y};

  received = press(ControllerButton::B);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, InputEvent::Type::RightButtonDown);
  // A controller button has no position of its own, so the click takes the last one of the
  // pointer.
  EXPECT_EQ(received[0].x, pointer.x);
  EXPECT_EQ(received[0].y, pointer.y);

  received = press(ControllerButton::DpadDown);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].key, Key::Down);

  // Far past the stick's dead zone; negative values on this axis point left. One push of the stick
  // gives one key press.
  ASSERT_TRUE(probe_->setControllerStick(ProbeStickAxis::LeftX, -30000));
  received = events();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].key, Key::Left);
  ASSERT_TRUE(probe_->setControllerStick(ProbeStickAxis::LeftX, 0));
  EXPECT_TRUE(events().empty()) << "letting go of the stick sends nothing";

  received = press(ControllerButton::Back);
  EXPECT_TRUE(received.empty()) << "Back has no action";

  probe_->pullOutController();
  drain();
  // With the controller gone the probe has no button to set and says so, and nothing reaches the
  // queue.
  EXPECT_FALSE(probe_->setControllerButton(ControllerButton::A, true));
  EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace platform
