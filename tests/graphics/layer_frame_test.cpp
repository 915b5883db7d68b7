// Composed frames of the layer commands, compared with reviewed goldens.
#include <gtest/gtest.h>

#include "picture_game.h"
#include "shell/frame.h"
#include "support/golden_frame.h"

namespace {

using testing_support::PictureGame;

void writePictures(PictureGame& game) {
  game.folder().writeBytes("bg.bmp", testing_support::backgroundBmp());
  game.folder().writeBytes("chara.bmp", testing_support::characterBmp());
  game.folder().writeBytes("strip.bmp", testing_support::stripBmp());
}

const platform::FrameView& lastFrame(PictureGame& game) { return game.platform().lastFrame()->view; }

TEST(LayerFrames, CharacterPlacedLeftOfTheScreenIsCut) {
  PictureGame game;
  ASSERT_TRUE(game.start({"＃絵", "bg.bmp", "＃人物位置", "chara.bmp", "-100", "100", "＃クリック待ち"}));
  writePictures(game);
  game.session().run();
  ASSERT_TRUE(game.errors().empty());
  // Columns 0-99 of the picture are cut: its column 100 stands at x = 0.
  const graphics::Surface& character = game.engine().display.surface(graphics::WorkSurface::Character);
  EXPECT_EQ(character.pixel(0, 150), packColour(character.format(), 0xE0, 0x20, 0x20));  // the picture's column 100
  EXPECT_EQ(character.pixel(100, 150), 0xFFFFu);  // the picture's white field, transparent
  EXPECT_TRUE(testing_support::matchesGoldenFrame(lastFrame(game), "layer_character_left_100"));
}

TEST(LayerFrames, AddKeepsEarlierPicturesAndAPlainLoadClears) {
  PictureGame game;
  ASSERT_TRUE(
      game.start({"＃絵", "bg.bmp", "＃人物", "chara.bmp", "＃人物追加位置", "chara.bmp", "400", "150", "＃前景位置",
                  "chara.bmp", "200", "0", "＃前景位置", "strip.bmp", "0", "320", "＃クリック待ち"}));
  writePictures(game);
  game.session().run();
  ASSERT_TRUE(game.errors().empty());
  EXPECT_TRUE(testing_support::matchesGoldenFrame(lastFrame(game), "layer_add_keeps_earlier"));
}

TEST(LayerFrames, BlackMaskColourShowsWhiteAndEarlierFills) {
  PictureGame game;
  ASSERT_TRUE(game.start({"＃絵", "bg.bmp", "＃前景位置", "strip.bmp", "0", "320", "＃マスクＲＧＢ", "0", "0", "0",
                          "＃最前景位置", "chara.bmp", "330", "200", "＃クリック待ち"}));
  writePictures(game);
  game.session().run();
  ASSERT_TRUE(game.errors().empty());
  // The foreground's earlier white fill is opaque now and hides the
  // background; the frontmost picture shows its white border, and its black
  // outline has become transparent.
  EXPECT_TRUE(testing_support::matchesGoldenFrame(lastFrame(game), "layer_mask_colour_black"));
}

TEST(LayerFrames, CharacterGroupAtHalfOverTheBackground) {
  PictureGame game;
  ASSERT_TRUE(game.start({"＃絵", "bg.bmp", "＃人物半透明", "50", "＃人物位置", "chara.bmp", "220", "90",
                          "＃部分人物１", "strip.bmp", "10", "300", "＃クリック待ち"}));
  writePictures(game);
  game.session().run();
  ASSERT_TRUE(game.errors().empty());
  EXPECT_TRUE(testing_support::matchesGoldenFrame(lastFrame(game), "layer_character_group_half"));
}

TEST(LayerFrames, PartPictureAtFrameThree) {
  PictureGame game;
  ASSERT_TRUE(game.start({"＃絵", "bg.bmp", "＃部分絵１", "strip.bmp", "100", "50", "＃クリック待ち"}));
  writePictures(game);
  game.session().run();
  ASSERT_TRUE(game.errors().empty());
  // The animation moves the frame; composition shows strip columns 420-629.
  game.engine().layers.part(graphics::PartLayerId::PartPicture1).frame = 3;
  shell::composeFrame(game.engine(), shell::Present::Yes);
  EXPECT_TRUE(testing_support::matchesGoldenFrame(lastFrame(game), "layer_part_picture_frame_3"));
}

}  // namespace
