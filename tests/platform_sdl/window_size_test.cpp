// The window's opening size (the largest whole multiple of the frame the
// desktop's usable area holds) and the remembered rectangle against the
// displays there are now.
#include "platform/sdl/window_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(WindowSizeTest, TheFirstWindowIsTheLargestWholeMultipleTheDesktopHolds) {
  struct Case {
    int usableWidth;
    int usableHeight;
    WindowSize size;
  };
  const Case cases[] = {
      {1920, 1080, {1280, 960}},   // 1080 holds 480 twice
      {1920, 1040, {1280, 960}},   // a panel still leaves room
      {1280, 800, {640, 480}},     // 1.67: once
      {1280, 960, {1280, 960}},    // exactly twice
      {1279, 960, {640, 480}},     // one pixel short
      {2560, 1400, {1280, 960}},   // 1440 with a panel: twice, not 2.9 times
      {3840, 2160, {2560, 1920}},  // 4K: four times
      {600, 400, {640, 480}},      // a smaller desktop still gets one frame
      {0, 0, {640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight));
    EXPECT_EQ(wholeMultipleWindow(c.usableWidth, c.usableHeight, 640, 480), c.size);
  }
}

TEST(WindowSizeTest, ARememberedWindowOpensWhereItWasWhileItStillLiesOnADisplay) {
  const std::vector<DesktopRect> displays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    WindowState remembered;
    std::optional<DesktopRect> opened;
  };
  const Case cases[] = {
      {"on the first display", {100, 50, 1280, 960, false}, DesktopRect{100, 50, 1280, 960}},
      {"on the second display", {2000, 30, 1000, 750, true}, DesktopRect{2000, 30, 1000, 750}},
      {"mostly off the corner, 64 pixels still on", {-736, 976, 800, 600, false}, DesktopRect{-736, 976, 800, 600}},
      {"63 pixels on", {-737, 976, 800, 600, false}, std::nullopt},
      {"on a display that has gone", {4000, 0, 800, 600, false}, std::nullopt},
      {"larger than the display it is on", {1920, 0, 1280, 1040, false}, std::nullopt},
      {"too small to see a picture in", {0, 0, 159, 480, false}, std::nullopt},
      {"near the int limits", {2147483000, 2147483000, 1000, 1000, false}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rememberedWindowRect(c.remembered, displays), c.opened);
  }
  EXPECT_EQ(rememberedWindowRect({0, 0, 640, 480, false}, {}), std::nullopt);
}

}  // namespace
}  // namespace platform
