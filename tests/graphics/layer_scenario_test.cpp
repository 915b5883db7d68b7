// Layer commands in whole games: their messages, broken pictures, the JPEG
// choice of plain mode, shown flags, the mask colour and the restart.
#include <gtest/gtest.h>

#include "bmp_writer.h"
#include "core/cp932.h"
#include "jpeg_writer.h"
#include "picture_game.h"

namespace {

using testing_support::PictureGame;
using Error = testing_support::ShownError;

// Runs scripts of layer commands in whole games and checks the reported errors, the layer state,
// and the pixels of work surfaces and frames. Pictures go into the game's folder before the script
// that loads them runs. A reported mistake holds the game until a click, so tests that look past
// one click and run the session again. Work surfaces have 16-bit 565 pixels here, and 0xFFFF on a
// layer means that nothing was drawn there. This helper turns encoded bytes into the string that
// the game's folder takes.
std::string asText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// One flat grey at quality 100, so that the decoded value can be compared exactly.
std::string greyJpeg(int width, int height, std::uint8_t grey) {
  return asText(fixtures::encodeJpeg(width, height, fixtures::JpegColours::Grey,
                                     std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), grey), 100));
}

// A bitmap whose header promises 480 rows over the data of 2.
std::string lyingBmp() {
  fixtures::BmpFile file = fixtures::rgbBmp(4, 2, std::vector<std::uint32_t>(8, 0x123456));
  // The height is changed after the pixel data was built for 2 rows, so the header alone grows. A
  // loader that believed it would read 478 rows that are not there.
  file.height = 480;
  return fixtures::writeBmp(file);
}

// nothing.bmp is deliberately not written here: the cases that name it need a file that does not
// exist.
void writePictures(PictureGame& game) {
  game.folder().writeBytes("chara.bmp", testing_support::characterBmp());
  game.folder().writeBytes("strip.bmp", testing_support::stripBmp());
  game.folder().writeBytes("liar.bmp", lyingBmp());
  // Starts like a JPEG, then nothing the decoder can read.
  game.folder().writeBytes("broken.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'x'));
}

TEST(LayerCommands, MistakesAreReportedAndTheGameGoesOn) {
  // A blank line stands for a parameter that was left out. The expected error is the message and
  // its detail line, which names the file or the text that failed, or is empty when there was
  // neither.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    Error expected;
  } cases[] = {
      {"no file line", {"＃人物", ""}, {"＃人物のファイルが指定されていません", ""}},
      {"no X line", {"＃人物位置", "chara.bmp", ""}, {"＃人物のＸ位置が指定されていません", "chara.bmp"}},
      {"no Y line", {"＃前景位置", "chara.bmp", "5", ""}, {"＃前景のＹ位置が指定されていません", "chara.bmp"}},
      {"missing file", {"＃最前景", "nothing.bmp"}, {"＃最前景のファイル名が違います", "nothing.bmp"}},
      {"lying bitmap header", {"＃人物", "liar.bmp"}, {"＃人物のファイル名が違います", "liar.bmp"}},
      {"lying background", {"＃絵", "liar.bmp"}, {"＃絵のファイル名が違います", "liar.bmp"}},
      {"JPEG the decoder gives up on", {"＃絵", "broken.jpg"}, {"＃絵のファイル名が違います", "broken.jpg"}},
      {"JPEG layer the decoder gives up on", {"＃前景", "broken.jpg"}, {"＃前景のファイル名が違います", "broken.jpg"}},
      {"back-screen layer", {"＃前景裏画面", "nothing.bmp"}, {"＃前景裏画面のファイル名が違います", "nothing.bmp"}},
      {"part picture without file", {"＃部分絵１", ""}, {"部分絵（又はアニメ）の", "ファイル名が指定されていません"}},
      {"part picture missing",
       {"＃部分絵2", "nothing.bmp"},
       {"＃部分絵（又はアニメ）のファイル名が違います", "nothing.bmp"}},
      {"part picture without X",
       {"＃部分人物１", "strip.bmp", ""},
       {"＃部分絵（又はアニメ）のＸ位置指定がありません", "strip.bmp"}},
      {"part picture without Y",
       {"＃部分人物2", "strip.bmp", "1", ""},
       {"＃部分絵（又はアニメ）のＹ位置指定がありません", "strip.bmp"}},
      {"no percent", {"＃人物半透明", ""}, {"半透明の半透明率（％）がありません", ""}},
      {"percent that does not evaluate", {"＃前景半透明", "半分"}, {"ERR", "半分"}},
      {"mask channel that does not evaluate", {"＃マスクＲＧＢ", "1", "2", "青"}, {"ERR", "青"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = c.lines;
    // Gives the game a place to stop. Running off the end of the script reports an error of its
    // own, which would upset the count of one.
    lines.push_back("＃クリック待ち");
    PictureGame game;
    writePictures(game);
    ASSERT_TRUE(game.start(lines));
    game.session().run();
    const std::vector<Error> errors = game.errors();
    // Exactly one error may appear, and the assertion also guards the index below.
    ASSERT_EQ(errors.size(), 1u);
    // The evaluator's own texts begin with "ERR".
    if (c.expected.message == "ERR") {
      EXPECT_TRUE(errors[0].message.starts_with("ERR")) << errors[0].message;
      EXPECT_EQ(errors[0].detail, c.expected.detail);
    } else {
      EXPECT_EQ(errors[0], c.expected);
    }
    // The click dismisses the message. Afterwards the count must still be 1 and the game must
    // stand at the click wait, so the faulty command is neither repeated nor does it spoil the
    // line after it.
    game.session().click(1, 1);
    game.session().run();
    EXPECT_EQ(game.errors().size(), 1u);
    EXPECT_TRUE(game.engine().wait.clickWait);
  }
}

TEST(LayerCommands, PositionThatDoesNotEvaluateCountsAsZero) {
  PictureGame game;
  writePictures(game);
  game.folder().writeBytes("blue.bmp", testing_support::solidBmp(0x0000FF, 16, 16));
  // 左端 is no known name, so evaluating X fails, while 1000 is a valid number beyond the screen.
  ASSERT_TRUE(game.run({"＃人物位置", "blue.bmp", "左端", "1000", "＃クリック待ち"}));
  ASSERT_EQ(game.errors().size(), 1u);
  EXPECT_EQ(game.errors()[0].detail, "左端");
  // The picture's pixels are checked after this, since the message about X holds the command up
  // until it is dismissed.
  game.session().click(1, 1);
  game.session().run();
  // X became 0; Y was limited to 479, so only the picture's top row shows.
  const graphics::Surface& character = game.engine().display.surface(graphics::WorkSurface::Character);
  // Column 15 is the last of the 16-pixel picture. The next two probes, one column to the right
  // and one row up, must still be white.
  EXPECT_EQ(character.pixel(15, 479), 0x001Fu);
  EXPECT_EQ(character.pixel(16, 479), 0xFFFFu);
  EXPECT_EQ(character.pixel(15, 478), 0xFFFFu);
  EXPECT_TRUE(game.engine().layers.shown(graphics::LayerId::Character));
}

TEST(LayerCommands, PlainModeTellsJpegsByTheirFirstBytes) {
  PictureGame game;
  // Names do not decide: a JPEG called .bmp and a bitmap called .jpg.
  game.folder().writeBytes("grey.bmp", greyJpeg(32, 16, 8));
  // The bitmap under a JPEG's name must load as plain blue, 0x001F in 565.
  game.folder().writeBytes("blue.jpg", testing_support::solidBmp(0x0000FF, 16, 16));
  ASSERT_TRUE(game.run({"＃絵", "grey.bmp", "＃人物", "blue.jpg", "＃クリック待ち"}));
  EXPECT_TRUE(game.errors().empty());
  const graphics::DisplayContext& display = game.engine().display;
  // Grey 8 gives 8 >> 3 = 1 for red and blue and 8 >> 2 = 2 for green.
  EXPECT_EQ(display.surface(graphics::WorkSurface::Background).pixel(0, 0), (1u << 11) | (2u << 5) | 1u);
  // Column 32 is the first one past the JPEG's 32 columns and keeps the white ground.
  EXPECT_EQ(display.surface(graphics::WorkSurface::Background).pixel(32, 0), 0xFFFFu);
  EXPECT_EQ(display.surface(graphics::WorkSurface::Character).pixel(0, 0), 0x001Fu);
}

TEST(LayerCommands, JpegStatusesAreKeptAndNotShown) {
  std::vector<std::uint8_t> noise;
  // Values that compress badly, so that cutting the file in half leaves its headers whole and
  // loses picture data.
  for (int i = 0; i < 96 * 96 * 3; ++i) noise.push_back(static_cast<std::uint8_t>(i * 7919 % 251));
  const std::vector<std::uint8_t> whole = fixtures::encodeJpeg(96, 96, fixtures::JpegColours::Rgb, noise, 90);
  const std::vector<std::uint8_t> cmyk =
      fixtures::encodeJpeg(8, 8, fixtures::JpegColours::Cmyk, std::vector<std::uint8_t>(8 * 8 * 4, 90), 90);
  const struct {
    const char* name;
    std::string file;
    std::string status;
    bool drawn;
  } cases[] = {
      {"whole", asText(whole), "", true},
      {"cut in half", asText({whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}),
       "JPEG の形式が一部不正ですが続行します。", true},
      {"CMYK", asText(cmyk), "モノガタリ丸ではこのJPEGファイルの形式を扱えません", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureGame game;
    game.folder().writeBytes("picture.jpg", c.file);
    // A doubtful JPEG does not stop the script: the status text is stored with the layers and no
    // error is reported.
    ASSERT_TRUE(game.run({"＃人物", "picture.jpg", "＃クリック待ち"}));
    EXPECT_TRUE(game.errors().empty());
    EXPECT_EQ(core::shiftJisToUtf8(game.engine().layers.jpegStatus), c.status);
    // The layer counts as shown even for the CMYK file, of which nothing is drawn.
    EXPECT_TRUE(game.engine().layers.shown(graphics::LayerId::Character));
    const graphics::Surface& character = game.engine().display.surface(graphics::WorkSurface::Character);
    // Probes near the top left corner, because a JPEG's data runs from the top down and the half
    // file still holds those rows.
    EXPECT_EQ(character.pixel(3, 3) != 0xFFFF, c.drawn);
    // Column 100 lies past the 96 columns of the noise pictures, so it stays white in all the
    // cases.
    EXPECT_EQ(character.pixel(100, 3), 0xFFFFu);
  }
}

TEST(LayerCommands, OffCommandsShowAtTheNextComposition) {
  PictureGame game;
  game.folder().writeBytes("red.bmp", testing_support::solidBmp(0xFF0000));
  ASSERT_TRUE(game.run({"＃絵", "red.bmp", "＃絵オフ", "＃ヌエテスト", "＃クリック待ち"}));
  // The frame of "＃絵" is the last presented: the off command draws nothing.
  EXPECT_EQ(game.platform().lastFrame()->view.pixels[1], 0xF8);
  // The flag is already down while the old frame is still on the screen. The wait that follows
  // composes a new frame, in which the byte becomes 0.
  EXPECT_FALSE(game.engine().layers.shown(graphics::LayerId::Background));
  game.session().wait(1);
  EXPECT_EQ(game.platform().lastFrame()->view.pixels[1], 0x00);
}

TEST(LayerCommands, ShowAndHideEveryLayer) {
  PictureGame game;
  writePictures(game);
  // The click wait in the middle splits the script: everything is shown before it and hidden after
  // it. Layer numbers appear in both full-width and half-width digits, and the commands accept
  // either.
  ASSERT_TRUE(game.run({"＃絵",
                        "chara.bmp",
                        "＃人物",
                        "chara.bmp",
                        "＃前景",
                        "chara.bmp",
                        "＃最前景",
                        "chara.bmp",
                        "＃部分絵１",
                        "strip.bmp",
                        "0",
                        "0",
                        "＃部分絵２",
                        "strip.bmp",
                        "0",
                        "0",
                        "＃部分人物1",
                        "strip.bmp",
                        "0",
                        "0",
                        "＃部分人物２",
                        "strip.bmp",
                        "0",
                        "0",
                        "＃クリック待ち",
                        "＃絵オフ",
                        "＃人物オフ",
                        "＃前景オフ",
                        "＃最前景オフ",
                        "＃部分絵1オフ",
                        "＃部分絵２オフ",
                        "＃部分人物１オフ",
                        "＃部分人物2オフ",
                        "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  const graphics::LayerState& layers = game.engine().layers;
  // Tells whether all eight layers are in the given state. It holds a reference to the live layer
  // state, so the second call sees what the off commands changed.
  const auto all = [&layers](bool shown) {
    for (graphics::LayerId layer :
         {graphics::LayerId::Background, graphics::LayerId::PartPicture1, graphics::LayerId::PartPicture2,
          graphics::LayerId::Character, graphics::LayerId::PartCharacter1, graphics::LayerId::PartCharacter2,
          graphics::LayerId::Foreground, graphics::LayerId::Front})
      if (layers.shown(layer) != shown) return false;
    return true;
  };
  EXPECT_TRUE(all(true));
  game.session().click(1, 1);
  game.session().run();
  EXPECT_TRUE(all(false));
}

TEST(LayerCommands, TranslucencyAndWindowBackSwitches) {
  PictureGame game;
  // ＃半透明オフ concerns the window backs and not the layers, so the character group set to 30 must
  // survive it. The frontmost layer is switched on at 70 and off again, and the foreground is
  // never touched.
  ASSERT_TRUE(game.run({"＃人物半透明", "30", "＃最前景半透明", "70", "＃最前景半透明オフ", "＃半透明オフ",
                        "＃クリック待ち", "＃半透明", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  const graphics::LayerState& layers = game.engine().layers;
  EXPECT_TRUE(layers.characterGroup.on);
  EXPECT_EQ(layers.characterGroup.percent, 30);
  EXPECT_FALSE(layers.front.on);
  EXPECT_FALSE(layers.foreground.on);
  EXPECT_FALSE(layers.windowBacksTranslucent);
  game.session().click(1, 1);
  game.session().run();
  EXPECT_TRUE(layers.windowBacksTranslucent);
}

TEST(LayerCommands, MaskColourIsClampedAndRekeysTheSurfaces) {
  PictureGame game;
  // Channels are limited to 0-255: 300 becomes 255, -5 becomes 0 and 128 stays.
  ASSERT_TRUE(game.run({"＃マスクＲＧＢ", "300", "-5", "128", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  EXPECT_EQ(game.engine().layers.maskColour, (graphics::Rgb{255, 0, 128}));
  const graphics::DisplayContext& display = game.engine().display;
  const std::uint32_t key = packColour(display.pixelFormat, 255, 0, 128);
  EXPECT_EQ(display.surface(graphics::WorkSurface::Character).colourKey(), key);
  // The new colour does not reach every surface: the speech window keeps white as its key and the
  // mask picture keeps black.
  EXPECT_EQ(display.surface(graphics::WorkSurface::SpeechWindow).colourKey(), 0xFFFFu);
  EXPECT_EQ(display.surface(graphics::WorkSurface::MaskPicture).colourKey(), 0u);
}

TEST(LayerCommands, BackScreenLayersBuildTheChoiceMap) {
  PictureGame game;
  game.folder().writeBytes("red.bmp", testing_support::solidBmp(0xFF0000));
  game.folder().writeBytes("small.bmp", testing_support::solidBmp(0x0000FF, 20, 20));
  // The small picture covers 10 to 29 in both directions, so 15, 15 lies on it and 0, 0 shows the
  // layer beneath.
  ASSERT_TRUE(game.run({"＃絵裏画面", "red.bmp", "＃最前景裏画面位置", "small.bmp", "10", "10", "＃クリック待ち",
                        "＃絵裏画面オフ", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  const graphics::Surface& map = game.engine().display.surface(graphics::WorkSurface::ChoiceMap);
  EXPECT_EQ(map.pixel(0, 0), 0xF800u);
  EXPECT_EQ(map.pixel(15, 15), 0x001Fu);
  game.session().click(1, 1);
  game.session().run();
  // Switching the background's back screen off turns its part of the map white but leaves the
  // frontmost picture's blue, so the command must not simply clear the whole map.
  EXPECT_EQ(map.pixel(0, 0), 0xFFFFu);
  EXPECT_EQ(map.pixel(15, 15), 0x001Fu);
}

TEST(LayerCommands, BackScreensAreRefusedWhileTheirAnimationRuns) {
  const struct {
    const char* command;
    bool foregroundAnimation;
    Error expected;
  } cases[] = {
      {"＃人物裏画面",
       false,
       {"人物アニメ使用時には＃絵裏画面～＃人物裏画面は使えません", "一度人物アニメをオフしてから使ってください"}},
      {"＃最前景裏画面",
       true,
       {"前景アニメ使用時には＃最前景裏画面は使えません", "一度前景アニメをオフしてから使ってください"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PictureGame game;
    // The script is loaded but not yet run, which leaves room to set the animation flag by hand
    // before the command is reached.
    ASSERT_TRUE(game.start({c.command, "＃クリック待ち"}));
    (c.foregroundAnimation ? game.engine().animations.foreground.running : game.engine().animations.character.running) =
        true;
    game.session().run();
    // Compares the whole list, so a second message would fail the case too.
    EXPECT_EQ(game.errors(), std::vector<Error>{c.expected});
    game.session().click(1, 1);
    game.session().run();
    // The refused command consumed no line: the next one was "＃クリック待ち".
    EXPECT_TRUE(game.engine().wait.clickWait);
    EXPECT_EQ(game.engine().currentLine, 2);
  }
}

TEST(LayerCommands, RestartHidesLayersAndKeepsTheMaskColour) {
  PictureGame game;
  writePictures(game);
  // This script has no closing click wait: it runs off its end on purpose, which reports the end
  // of the scenario and starts over.
  ASSERT_TRUE(game.run({"＃絵", "chara.bmp", "＃部分絵1", "strip.bmp", "0", "0", "＃人物半透明", "40", "＃マスクＲＧＢ",
                        "0", "0", "0", "＃半透明オフ"}));
  ASSERT_EQ(game.errors(), (std::vector<Error>{{"シナリオが終了しました。", "始めから実行します。"}}));
  const graphics::LayerState& layers = game.engine().layers;
  EXPECT_FALSE(layers.shown(graphics::LayerId::Background));
  EXPECT_FALSE(layers.shown(graphics::LayerId::PartPicture1));
  // The restart puts window backs back to translucent although the script had turned them off, but
  // keeps the character group's setting and the mask colour.
  EXPECT_TRUE(layers.windowBacksTranslucent);
  EXPECT_TRUE(layers.characterGroup.on);
  EXPECT_EQ(layers.maskColour, (graphics::Rgb{0, 0, 0}));
  const std::string state = game.session().stateJson();
  // The search depends on the exact spacing of the JSON text, so a change of its format breaks
  // this check; the full text is printed on failure.
  EXPECT_NE(state.find("\"backgroundShown\": false"), std::string::npos) << state;
}

}  // namespace
