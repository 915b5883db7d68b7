// The screenshot key: the frame the player sees, as a PNG in the
// "screenshots" folder, named by date and time, one file per press.
#include "shell/screenshot.h"

#include <gtest/gtest.h>

#include <regex>

#include "graphics/pixel_format.h"
#include "platform/headless/headless_platform.h"
#include "support/game_run.h"

namespace shell {
namespace {

TEST(Screenshot, F12WritesTheShownFrameIntoTheScreenshotsFolder) {
  testing_support::GameRun game;
  // The error screen: red, white and black text.
  game.play({"＃ミス"});
  ASSERT_TRUE(game.engine().wait.errorStop);
  game.session().key(platform::Key::F12);
  game.session().key(platform::Key::F12);
  game.session().run();

  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(game.folder().path() / "screenshots"))
    shots.push_back(entry.path());
  // "-2.png" sorts before ".png".
  std::sort(shots.begin(), shots.end());
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_TRUE(std::regex_match(shots[1].filename().string(), std::regex(R"(\d{8}-\d{6}\.png)")));
  EXPECT_EQ(shots[0].filename().string(), shots[1].stem().string() + "-2.png");

  int width = 0;
  int height = 0;
  const auto rgb = platform::readRgbPng(shots[0].string(), width, height);
  ASSERT_TRUE(rgb);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  // Every pixel packs back into the pixel the frame shows.
  const graphics::DisplayContext& display = game.engine().display;
  const graphics::PixelFormat& format = display.backSurface.format();
  const std::vector<std::uint8_t>& shown = display.presentedPixels;
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * display.backSurface.pitch() + x * 2);
      const std::uint32_t pixel = static_cast<std::uint32_t>(shown[at] | (shown[at + 1] << 8));
      const std::size_t rgbAt = static_cast<std::size_t>(y * width + x) * 3;
      differing += graphics::packColour(format, (*rgb)[rgbAt], (*rgb)[rgbAt + 1], (*rgb)[rgbAt + 2]) != pixel;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(Screenshot, NothingBeforeTheFirstFrame) {
  testing_support::GameRun game;
  EXPECT_FALSE(takeScreenshot(game.engine()).has_value());
  EXPECT_FALSE(std::filesystem::exists(game.folder().path() / "screenshots"));
}

}  // namespace
}  // namespace shell
