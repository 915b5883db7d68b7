// Back-screen choices: colour names, areas under the mouse, highlight
// pictures, beeps, time limits and the refused commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_writer.h"
#include "core/cp932.h"
#include "script/colour_names.h"
#include "support/game_run.h"

namespace {

using ::testing::ElementsAreArray;
using Trace = std::vector<std::string>;

// Runs small scenarios that open a choice on a picture, where the colour under the mouse decides
// which marker execution jumps to. The first two tests check the colour names by themselves. The
// others mostly use BackScreenGame, which writes the pictures and builds the scenario; a test then
// plays it, sends mouse, key or clock input, and runs the session before looking at the engine.
// Where execution went is read from the reports: plain text lines are reported with their text,
// and kEnd is the report at the scenario's end.
const std::string kEnd = "シナリオが終了しました。 / 始めから実行します。";

// Each channel falls into one of three levels, with the steps between 85 and 86 and between 170
// and 171. For example 100, 200, 30 is middle, high, low, which is yellow-green.
TEST(ColourNames, LevelsOfEachChannel) {
  struct Case {
    graphics::Rgb colour;
    const char* name;
  } const cases[] = {
      {{100, 200, 30}, "黄緑"},    {{0, 0, 0}, "黒"},           {{85, 85, 85}, "黒"},
      {{86, 86, 86}, "グレー"},    {{170, 170, 170}, "グレー"}, {{171, 171, 171}, "白"},
      {{255, 128, 0}, "オレンジ"}, {{0, 100, 255}, "マリン"},   {{200, 90, 200}, "明るいマゼンタ"},
      {{90, 20, 20}, "暗い赤"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(script::colourName(c.colour), core::sjis(c.name));
  }
}

// The word must stand at the very start of the line, so a leading space finds nothing, while text
// after it is ignored. A longer word has to be tried before a shorter one that begins it:
// otherwise "赤紫" would be taken as "赤". The result is the standard name even when the line spells
// it differently or cuts it short.
TEST(ColourNames, AreaWordsAreTestedLongestFirst) {
  struct Case {
    const char* line;
    const char* name;  // empty: no colour
  } const cases[] = {
      {"赤紫＃絵（a）＃", "赤紫"},
      {"赤", "赤"},
      {"明るいマゼン", "明るいマゼンタ"},
      {"マゼンタ", "マゼンタ"},
      {"グレイ", "グレー"},
      {"暗いシアン色", "暗いシアン"},
      {" 赤", ""},
      {"ピンク", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<std::string_view> name = script::areaColourWord(core::sjis(c.line));
    if (*c.name == 0) {
      EXPECT_FALSE(name);
    } else {
      ASSERT_TRUE(name);
      EXPECT_EQ(*name, core::sjis(c.name));
    }
  }
}

// 640x480: 100, 200, 30 (yellow-green) on the left half, red on the right,
// with a black band along the top.
std::string mapBmp() {
  // Pixels are pushed row by row, left to right. The black band covers rows 0 to 39 and gives the
  // tests a place that belongs to no area, as long as they don't list black.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(y < 40 ? 0x000000 : x < 320 ? 0x64C81E : 0xFF0000);
  return fixtures::writeBmp(fixtures::rgbBmp(640, 480, pixels));
}

std::string solidBmp(std::uint32_t rgb) {
  return fixtures::writeBmp(fixtures::rgbBmp(640, 480, std::vector<std::uint32_t>(640 * 480, rgb)));
}

// Holds a scenario with up to two areas and the markers 0, 1 and 2. Building and playing are
// separate steps so that a test can add files to the folder in between.
class BackScreenGame : public testing_support::GameRun {
 public:
  explicit BackScreenGame(const std::vector<std::string>& areaLines, const std::string& command = "＃選択裏画面") {
    folder().writeBytes("map.bmp", mapBmp());
    folder().writeBytes("hi.bmp", solidBmp(0x2040E0));
    scenario_ = {command, "map.bmp"};
    scenario_.insert(scenario_.end(), areaLines.begin(), areaLines.end());
    // The empty line closes the list of areas. The first area line leads to marker 1 and the
    // second to marker 2; marker 0 is reached when time runs out.
    scenario_.insert(scenario_.end(), {"", "＃0", "zero", "＃1", "green", "＃2", "red", "＃＃＃＃", "after"});
  }
  void play() { GameRun::play(scenario_); }

 private:
  std::vector<std::string> scenario_;
};

TEST(BackScreenChoice, AClickOnAnAreaChoosesItsMarker) {
  BackScreenGame game({"黄緑", "赤"});
  game.play();
  ASSERT_TRUE(game.engine().wait.backScreenChoiceWait);
  ASSERT_TRUE(game.errors().empty());
  // Enter, and a click outside every area, do nothing.
  game.session().key(platform::Key::Enter);
  // Row 10 lies in the black band, which no area line names.
  game.session().click(100, 10);
  game.session().run();
  EXPECT_TRUE(game.engine().wait.backScreenChoiceWait);
  game.session().click(500, 300);
  EXPECT_THAT(game.runThroughReports(3), ElementsAreArray(Trace{"red", "after", kEnd}));
}

TEST(BackScreenChoice, HoverShowsTheHighlightPictureAndBeepsOnEntering) {
  BackScreenGame game({"黄緑", "赤＃絵（hi.bmp）＃"});
  game.play();
  ASSERT_TRUE(game.errors().empty());
  const int beepsBefore = game.platform().beepCount();
  game.session().move(500, 300);
  // This second move stays inside the red area, so it must not beep again: only one beep is
  // expected for both moves.
  game.session().move(510, 310);
  game.session().run();
  EXPECT_TRUE(game.engine().layers.highlightShown);
  EXPECT_EQ(game.engine().choice.selection, 2);
  EXPECT_EQ(game.platform().beepCount(), beepsBefore + 1);
  game.session().wait(1);
  const platform::FrameView& frame = game.platform().lastFrame()->view;
  const std::vector<std::uint8_t> rgb = platform::frameToRgb(frame);
  // Three bytes per pixel in rows of 640: the offset of x 500, y 300. Adding 2 gives the blue
  // byte.
  const std::size_t at = (300 * 640 + 500) * 3;
  // Only the top five bits are compared, so 0xE0 to 0xE7 all pass and a frame with less colour
  // depth still matches.
  EXPECT_EQ(rgb[at + 2] >> 3, 0xE0 >> 3);  // the highlight picture over the black background
  // The left area has no picture of its own, so entering it takes the highlight away but still
  // beeps.
  game.session().move(100, 300);
  game.session().run();
  EXPECT_FALSE(game.engine().layers.highlightShown);
  EXPECT_EQ(game.platform().beepCount(), beepsBefore + 2);
  // Leaving every area, then entering the same one again, beeps again.
  game.session().move(100, 10);
  game.session().move(100, 300);
  game.session().run();
  EXPECT_EQ(game.engine().choice.selection, 1);
  EXPECT_EQ(game.platform().beepCount(), beepsBefore + 3);
}

// The arrow keys put the pointer on the centre of the next area that way and
// hover there; Enter then chooses it.
TEST(BackScreenChoice, ArrowsMoveThePointerBetweenAreasAndEnterChooses) {
  BackScreenGame game({"黄緑", "赤"});
  game.play();
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  const int beepsBefore = game.platform().beepCount();
  using platform::Key;
  using Point = platform::HeadlessPlatform::FramePoint;
  // The pointers are the centres of the areas' bounds, rounded down. The left area spans x 0 to
  // 319 and y 40 to 479, giving 159 and 259; the right one starts at x 320, giving (320 + 639) / 2
  // = 479.
  struct Step {
    Key key;
    int selection;
    Point pointer;
  } const steps[] = {
      // From the top-left corner the left half is the nearer to the right.
      {Key::Right, 1, {159, 259}},
      {Key::Right, 2, {479, 259}},
      {Key::Right, 2, {479, 259}},  // nothing further right
      {Key::Down, 2, {479, 259}},   // nor below
      {Key::Left, 1, {159, 259}},
  };
  for (const Step& step : steps) {
    game.session().key(step.key);
    game.session().run();
    EXPECT_EQ(engine.choice.selection, step.selection);
    EXPECT_EQ((Point{engine.shell.mouseX, engine.shell.mouseY}), step.pointer);
    // The engine's own mouse position and the pointer on the platform must move together.
    EXPECT_EQ(game.platform().movedPointer(), step.pointer);
  }
  EXPECT_EQ(game.platform().beepCount(), beepsBefore + 3) << "a beep for each area entered";
  game.session().key(Key::Enter);
  EXPECT_THAT(game.runThroughReports(3), ElementsAreArray(Trace{"green", "after", kEnd}));
}

// An area with a sound of its own plays it (through the sound subsystem)
// instead of beeping.
TEST(BackScreenChoice, AnAreaWithASoundDoesNotBeep) {
  BackScreenGame game({"黄緑＃音（ding.wav）＃", "赤"});
  // The file only has to exist for the choice to open without an error; its content is no valid
  // sound.
  game.folder().writeBytes("ding.wav", "not really a sound");
  game.play();
  ASSERT_TRUE(game.errors().empty());
  ASSERT_TRUE(game.engine().wait.backScreenChoiceWait);
  const int beepsBefore = game.platform().beepCount();
  game.session().move(100, 300);
  game.session().run();
  EXPECT_EQ(game.engine().choice.selection, 1);
  EXPECT_EQ(game.platform().beepCount(), beepsBefore);
  // The red area names no sound, so entering it beeps as usual.
  game.session().move(500, 300);
  game.session().run();
  EXPECT_EQ(game.platform().beepCount(), beepsBefore + 1);
}

TEST(BackScreenChoice, TimeLimitSelectsMarkerZero) {
  BackScreenGame game({"黄緑", "赤"}, "＃選択裏画面＃時間（3000）＃");
  game.play();
  ASSERT_TRUE(game.engine().wait.backScreenChoiceWait);
  // The limit itself still belongs to the choice: it holds at 3000 ms and ends one millisecond
  // later.
  game.session().wait(3000);
  EXPECT_TRUE(game.engine().wait.backScreenChoiceWait);
  game.session().wait(1);
  EXPECT_THAT(game.runThroughReports(3), ElementsAreArray(Trace{"zero", "after", kEnd}));
}

TEST(BackScreenChoice, CompositeMapComesFromTheBackScreenLayers) {
  testing_support::GameRun game;
  game.folder().writeBytes("map.bmp", mapBmp());
  // This form takes no file name line, so the areas follow the command directly. The map is the
  // picture loaded by the command before it.
  game.play({"＃絵裏画面", "map.bmp", "＃選択裏画面合成", "赤", "", "＃1", "red", "＃＃＃＃"});
  ASSERT_TRUE(game.engine().wait.backScreenChoiceWait);
  game.session().click(600, 400);
  EXPECT_THAT(game.runThroughReports(2), ElementsAreArray(Trace{"red", kEnd}));
}

// Each refusal opens no choice: execution goes on into the markers, which
// skip to the block's end.
TEST(BackScreenChoice, RefusedCommands) {
  struct Case {
    std::string label;
    std::vector<std::string> scenario;
    std::string report;
    Trace ordinaryLines = {};
  } const cases[] = {
      {"SameColourTwice", {"＃選択裏画面", "map.bmp", "赤", "赤＃絵（hi.bmp）＃"}, "同じ色を指定しています / 赤"},
      // Bad input: the area lines then run as ordinary lines.
      {"MissingMap",
       {"＃選択裏画面", "nothing.bmp", "赤"},
       "＃選択裏画面の「裏画面」ファイル名が違います / nothing.bmp",
       {"赤"}},
      {"NoMapName", {"＃選択裏画面", ""}, "＃選択裏画面の / 「裏画面」が指定されていません"},
      {"NoColour", {"＃選択裏画面", "map.bmp", ""}, "＃選択裏画面の / 「色」が指定されていません"},
      {"UnknownColour", {"＃選択裏画面", "map.bmp", "ピンク"}, "＃裏画面選択の色指定が違います / ピンク"},
      {"SoundNotClosed",
       {"＃選択裏画面", "map.bmp", "赤＃音（ding"},
       "＃選択裏画面時の「音」は ＃音（ ）＃ で囲んでください / 赤＃音（ding"},
      {"PictureNotClosed",
       {"＃選択裏画面", "map.bmp", "赤＃絵（hi.bmp"},
       "＃選択裏画面時の「絵」は ＃絵（ ）＃ で囲んでください / 赤＃絵（hi.bmp"},
      {"MissingSound",
       {"＃選択裏画面", "map.bmp", "赤＃音（ding.wav）＃"},
       "＃選択裏画面の音ファイルがありません / ding.wav"},
      {"MissingPicture",
       {"＃選択裏画面", "map.bmp", "赤＃絵（none.bmp）＃"},
       "＃選択裏画面の絵のファイルがありません / none.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::GameRun game;
    game.folder().writeBytes("map.bmp", mapBmp());
    game.folder().writeBytes("hi.bmp", solidBmp(0x2040E0));
    std::vector<std::string> lines = c.scenario;
    // A blank line must end the area list, or the markers would be read as areas. Cases that
    // already end in a blank line are testing that very line and get no second one.
    if (!lines.back().empty()) lines.push_back("");
    lines.insert(lines.end(), {"＃1", "one", "＃＃＃＃", "after"});
    game.play(lines);
    EXPECT_FALSE(game.engine().wait.backScreenChoiceWait);
    // "one" is absent from the expected trace: a marker reached without a choice is skipped along
    // with its text.
    Trace trace = {c.report};
    trace.insert(trace.end(), c.ordinaryLines.begin(), c.ordinaryLines.end());
    trace.insert(trace.end(), {"after", kEnd});
    EXPECT_THAT(game.runThroughReports(trace.size()), ElementsAreArray(trace));
  }
}

TEST(BackScreenChoice, TwentyEightColoursAreRefused) {
  std::vector<std::string> lines = {"＃選択裏画面", "map.bmp"};
  // The same colour is repeated on purpose. The report is about the limit and not about the
  // repeated colour, so the number of areas is tested first.
  for (int area = 0; area < 28; ++area) lines.push_back("赤");
  lines.insert(lines.end(), {"", "＃1", "＃＃＃＃", "after"});
  testing_support::GameRun game;
  game.folder().writeBytes("map.bmp", mapBmp());
  game.play(lines);
  EXPECT_FALSE(game.engine().wait.backScreenChoiceWait);
  EXPECT_THAT(game.runThroughReports(3),
              ElementsAreArray(Trace{"選択肢（裏画面）は２７色までです / 赤", "after", kEnd}));
}

TEST(BackScreenChoice, F1ShowsTheColourMapInPlainMode) {
  BackScreenGame game({"黄緑", "赤"});
  game.play();
  game.session().key(platform::Key::F1);
  game.session().run();
  game.session().wait(1);
  const std::vector<std::uint8_t> rgb = platform::frameToRgb(game.platform().lastFrame()->view);
  // The point lies in the map's red half: full red and no green while the map is shown, and no red
  // once the second F1 has hidden it.
  const std::size_t at = (300 * 640 + 500) * 3;
  EXPECT_EQ(rgb[at] >> 3, 0xFF >> 3);
  EXPECT_EQ(rgb[at + 1], 0);
  game.session().key(platform::Key::F1);
  game.session().run();
  game.session().wait(1);
  EXPECT_EQ(platform::frameToRgb(game.platform().lastFrame()->view)[at], 0);
}

}  // namespace
