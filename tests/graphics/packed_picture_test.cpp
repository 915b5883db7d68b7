// Pictures of a packed game: the scrambled JPEG is decoded from its
// unscrambled work copy, the bitmap as it is, both found in any letter case.
#include <gtest/gtest.h>

#include "assets/scrambling.h"
#include "jpeg_writer.h"
#include "picture_game.h"
#include "support/game_folder.h"

namespace {

// Plays a small game whose scenario and JPEG are byte-scrambled while its bitmap is left plain.
// The first run stops at the click wait after the blue picture, the click releases it, and the
// second run reaches the wait after the green one. At each stop the centre pixel of the background
// surface is compared with the picture's colour.
std::string scrambled(std::string bytes) {
  assets::byteScramble(bytes, assets::kDefaultByteKey);
  return bytes;
}

TEST(PackedPictures, ScrambledJpegAndPlainBitmapShow) {
  testing_support::GameRun game;
  game.folder().writeBytes(
      "start.st1", scrambled(testing_support::scenarioBytes(
                       {"＃絵のパス", "絵\\", "＃絵", "Blue", "＃クリック待ち", "＃絵", "green", "＃クリック待ち"})));
  std::vector<std::uint8_t> blue(640 * 480 * 3);
  for (std::size_t i = 2; i < blue.size(); i += 3) blue[i] = 255;
  const std::vector<std::uint8_t> jpeg = fixtures::encodeJpeg(640, 480, fixtures::JpegColours::Rgb, blue, 100);
  game.folder().writeBytes("絵/BLUE.SJ1", scrambled(std::string(jpeg.begin(), jpeg.end())));
  game.folder().writeBytes("絵/Green.sb1", testing_support::solidBmp(0x00FF00));
  ASSERT_TRUE(game.start({}));
  ASSERT_TRUE(game.engine().shell.packedMode);

  game.session().run();
  ASSERT_TRUE(game.errors().empty()) << game.errors()[0].message;
  const graphics::Surface& background = game.engine().display.surface(graphics::WorkSurface::Background);
  // Pure blue in 565 fills only the low five bits, 31 = 0x001F, so red or green left over from the
  // JPEG coding would fail the match.
  EXPECT_EQ(background.pixel(320, 240), 0x001Fu);
  EXPECT_TRUE(std::filesystem::exists(game.folder().path() / "jp_deco"));

  game.session().click(0, 0);
  game.session().run();
  EXPECT_TRUE(game.errors().empty());
  EXPECT_EQ(background.pixel(320, 240), 0x07E0u);
}

}  // namespace
