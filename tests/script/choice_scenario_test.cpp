// "＃選択" played through: mouse and keys, markers reached in sequence,
// nested blocks, time limits and the errors of broken blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "core/cp932.h"
#include "support/game_run.h"
#include "support/golden_frame.h"

namespace {

using ::testing::ElementsAreArray;
using testing_support::GameRun;

// Reports are compared as message and detail joined by " / ". This one comes when the scenario has
// run to its end, so it closes most traces and shows that nothing else was reported before it.
const std::string kEnd = "シナリオが終了しました。 / 始めから実行します。";
const std::string kMissingTarget = "該当ラベルがありません / ＃選択～＃＃＃＃をチェックしてください";

// Three options; plain text lines mark where execution went.
const std::vector<std::string> kThreeOptions = {"＃選択", "一つ目", "二つ目", "三つ目", "",         "＃1",  "one",
                                                "＃2",    "two",    "＃3",    "three",  "＃＃＃＃", "after"};

// The middle of option `row` (1-based) of a one-column window at 100, 200.
int rowY(int row) { return 200 + 3 + (row - 1) * 20 + 10; }

// One playthrough: the scenario is started, `play` sends the input while the game stands at its
// first stop, and `trace` lists the reports expected from the start to the end. The label becomes
// part of the test name, so it must be unique and hold only letters, digits or underscores.
struct PlayCase {
  std::string label;
  std::vector<std::string> scenario;
  std::function<void(GameRun&)> play;
  std::vector<std::string> trace;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlayCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.label; }

class ChoicePlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(ChoicePlayTest, ContinuesAfterTheChosenMarker) {
  const PlayCase& c = GetParam();
  GameRun game;
  game.play(c.scenario);
  c.play(game);
  // The length of the trace tells the run how many reports to go through, and the matcher then
  // requires the same reports in the same order. Text lines raise reports of their own, which is
  // how the trace shows which branch ran.
  EXPECT_THAT(game.runThroughReports(c.trace.size()), ElementsAreArray(c.trace));
}

void clickRow(GameRun& game, int row) {
  // A fatal assertion leaves only this helper, not the calling test. With no choice open the
  // failure is recorded, the click is not sent, and the case goes on to compare its trace.
  ASSERT_TRUE(game.engine().wait.choiceWait);
  // Row 2 is clicked at y 200 + 3 + 20 + 10 = 233, and x 110 lies inside a window that starts at
  // 100.
  game.session().click(110, rowY(row));
}

// In the plain cases the chosen option jumps to the marker with its number, and the next marker of
// the same block jumps behind "＃＃＃＃". Choosing option 2 of three therefore reports "two", skips
// "three" at "＃3" and goes on with "after". The lambda at the end names each case by its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoicePlayTest,
    ::testing::Values(
        PlayCase{
            "ClickOnTheSecondOption", kThreeOptions, [](GameRun& game) { clickRow(game, 2); }, {"two", "after", kEnd}},
        PlayCase{"DownDownEnter",
                 kThreeOptions,
                 [](GameRun& game) {
                   // From no highlight the first Down goes to option 1 and the second to option 2,
                   // so Enter chooses the second and not the third.
                   game.session().key(platform::Key::Down);
                   game.session().key(platform::Key::Down);
                   game.session().key(platform::Key::Enter);
                 },
                 {"two", "after", kEnd}},
        PlayCase{"UpWithNothingHighlightedTakesTheFirst",
                 kThreeOptions,
                 [](GameRun& game) {
                   // Up from selection 0 moves to option 1 instead of staying without a highlight,
                   // so Enter has something to choose.
                   game.session().key(platform::Key::Up);
                   game.session().key(platform::Key::Enter);
                 },
                 {"one", "after", kEnd}},
        PlayCase{"HoverThenEnter",
                 kThreeOptions,
                 [](GameRun& game) {
                   game.session().move(110, rowY(3));
                   // Leaving the options keeps the highlight.
                   game.session().move(10, 10);
                   // Enter takes option 3, the last highlighted one. No marker follows "three", so
                   // the branch runs straight into the block end.
                   game.session().key(platform::Key::Enter);
                 },
                 {"three", "after", kEnd}},
        PlayCase{"ClickBesideTheOptionsKeepsTheChoiceOpen",
                 kThreeOptions,
                 [](GameRun& game) {
                   game.session().move(110, rowY(2));
                   game.session().click(20, 20);
                   // Input is only queued until the game runs, so the state can be checked only
                   // after this.
                   game.session().run();
                   EXPECT_TRUE(game.engine().wait.choiceWait);
                   // A click beside the options clears the highlight that the hover set, whereas
                   // merely moving the mouse away keeps it.
                   EXPECT_EQ(game.engine().choice.selection, 0);
                   // Enter without a highlight does not choose.
                   game.session().key(platform::Key::Enter);
                   game.session().run();
                   EXPECT_TRUE(game.engine().wait.choiceWait);
                   // The rejected click and key must leave the menu usable, so a proper click
                   // still has to choose.
                   clickRow(game, 1);
                 },
                 {"one", "after", kEnd}},
        PlayCase{"MissingMarkerOfTheChosenOption",
                 {"＃選択", "一つ目", "二つ目", "三つ目", "", "＃1", "one", "＃3", "three", "＃＃＃＃", "after"},
                 [](GameRun& game) { clickRow(game, 2); },
                 {kMissingTarget, "after", kEnd}},
        // The inner block holds a "＃2" of its own, and reaching the outer
        // "＃2" after option 1 jumps past the whole outer block.
        PlayCase{"NestedBlockIsPassedOver",
                 {"＃選択", "外1", "外2", "", "＃1", "＃選択", "内1", "内2", "", "＃1", "inner one", "＃2", "inner two",
                  "＃＃＃＃", "＃2", "outer two", "＃＃＃＃", "after"},
                 [](GameRun& game) { clickRow(game, 2); },
                 {"outer two", "after", kEnd}},
        PlayCase{"NestedChoiceThenTheOuterBlockEnd",
                 {"＃選択", "外1", "外2", "", "＃1", "＃選択", "内1", "内2", "", "＃1", "inner one", "＃2", "inner two",
                  "＃＃＃＃", "＃2", "outer two", "＃＃＃＃", "after"},
                 [](GameRun& game) {
                   clickRow(game, 1);
                   // The outer choice must be handled and the inner one opened before the next
                   // click, because clickRow requires an open choice.
                   game.session().run();
                   // Chooses in the inner block. After "inner two" its end is passed, the outer
                   // "＃2" is reached in sequence and jumps behind the outer end, so "outer two" is
                   // not reported.
                   clickRow(game, 2);
                 },
                 {"inner two", "after", kEnd}},
        PlayCase{"TimeLimitOfZeroSelectsMarkerZero",
                 {"＃選択＃時間（0）＃", "一つ目", "二つ目", "", "＃0", "timed out", "＃1", "one", "＃2", "two",
                  "＃＃＃＃", "after"},
                 [](GameRun& game) {
                   // A limit of 0 is a real limit, so the armed flag and not the number tells
                   // whether time is running.
                   EXPECT_TRUE(game.engine().choice.timeLimitArmed);
                   // The time must exceed the limit: 1 is the first value past 0.
                   game.session().wait(1);
                 },
                 {"timed out", "after", kEnd}},
        PlayCase{"TimeLimitFromAnExpression",
                 {"＃変数宣言", "秒", "", "秒＝2", "＃選択＃時間（秒＊500）＃", "一つ目", "", "＃0", "timed out", "＃1",
                  "one", "＃＃＃＃"},
                 [](GameRun& game) {
                   // The expression gives 2 * 500 = 1000. At exactly 1000 the choice is still
                   // open, and one more millisecond ends it.
                   game.session().wait(1000);
                   EXPECT_TRUE(game.engine().wait.choiceWait);
                   game.session().wait(1);
                 },
                 {"timed out", kEnd}},
        // The window sticks out at the bottom: the choice opens behind the
        // error screen, and its time runs on while that is shown.
        PlayCase{"TimeLimitRunsWhileAnErrorScreenIsUp",
                 {"＃選択位置", "100", "470", "", "＃選択＃時間（100）＃", "一つ目", "", "＃0", "timed out", "＃1",
                  "one", "＃＃＃＃"},
                 [](GameRun& game) {
                   // A single option needs a height of 26, so from y 470 the window would reach
                   // 496 on a screen 480 high. The report does not prevent the choice from
                   // opening, so both waits hold at once.
                   EXPECT_TRUE(game.engine().wait.errorStop);
                   EXPECT_TRUE(game.engine().wait.choiceWait);
                   // No click or key is sent, so only the passing time can end the choice: 101 is
                   // the first value past the limit of 100.
                   game.session().wait(101);
                   EXPECT_FALSE(game.engine().wait.choiceWait);
                 },
                 {"選択ウインドウが下に はみ出します / 選択できない選択肢が出てしまいます", "timed out", kEnd}},
        PlayCase{"TimeLimitWithoutItsCloseOpensNoChoice",
                 {"＃選択＃時間（100", "一つ目", "", "＃0", "zero", "＃1", "one", "＃＃＃＃", "after"},
                 [](GameRun& game) { EXPECT_FALSE(game.engine().wait.choiceWait); },
                 {"＃選択時の「時間」は ＃時間（ ）＃ で囲んでください / ＃選択＃時間（100", "after", kEnd}},
        PlayCase{"NegativeTimeLimit",
                 {"＃選択＃時間（-5）＃", "一つ目", "", "＃0", "zero", "＃1", "one", "＃＃＃＃", "after"},
                 [](GameRun& game) { EXPECT_FALSE(game.engine().wait.choiceWait); },
                 {"時間制限の時間がマイナスです / -5", "after", kEnd}},
        PlayCase{"TimeOutWithoutMarkerZero",
                 {"＃選択＃時間（10）＃", "一つ目", "", "＃1", "one", "＃＃＃＃", "after"},
                 [](GameRun& game) { game.session().wait(11); },
                 {"時間制限の該当ラベル（＃０）がありません / ＃選択～＃＃＃＃をチェックしてください", "after", kEnd}},
        PlayCase{"NoOptions",
                 {"＃選択", "", "＃1", "one", "＃＃＃＃", "after"},
                 [](GameRun&) {},
                 {"＃選択に選択肢がありません / ", "after", kEnd}},
        // Bad input: the balance check reports the missing "＃＃＃＃" first;
        // then the next marker has no block end to go to, and the game goes
        // on after it.
        PlayCase{"BlockWithoutItsEnd",
                 {"＃選択", "一つ目", "二つ目", "", "＃1", "one", "＃2", "two"},
                 [](GameRun& game) {
                   // This click answers the report about the missing block end. The point 0, 0
                   // lies outside the choice window, so it cannot choose an option by accident.
                   game.session().click(0, 0);
                   game.session().run();
                   clickRow(game, 1);
                 },
                 {"「＃＃＃＃」が 1 個 足りません / シナリオを再チェックしてください", "one",
                  "＃数の位置がおかしいです / ＃選択（又は分岐）～＃＃＃＃の間にありません", "two", kEnd}},
        PlayCase{"MarkerOutsideAnyBlock",
                 {"＃1", "after"},
                 [](GameRun&) {},
                 {"＃数の位置がおかしいです / ＃選択（又は分岐）～＃＃＃＃の間にありません", "after", kEnd}}),
    [](const auto& caseInfo) { return caseInfo.param.label; });

TEST(ChoiceCommand, TwentyEightOptionsOfferTheFirstTwentySeven) {
  std::vector<std::string> scenario = {"＃選択"};
  // One option more than three columns of nine can hold. The surplus one is named in the report
  // and dropped, while the first 27 stay selectable.
  for (int option = 1; option <= 28; ++option) scenario.push_back("option " + std::to_string(option));
  // Only marker 27 exists, so choosing any other option would report a missing label instead of
  // "twenty-seven".
  scenario.insert(scenario.end(), {"", "＃27", "twenty-seven", "＃＃＃＃"});
  GameRun game;
  game.play(scenario);
  EXPECT_THAT(game.reports(), ElementsAreArray({"選択肢は２７個までです / option 28"}));
  // Dismisses the report about the surplus option so that the menu can take input.
  game.session().click(0, 0);
  game.session().run();
  const script::ChoiceMenu& menu = game.engine().choice;
  ASSERT_TRUE(game.engine().wait.choiceWait);
  EXPECT_EQ(menu.optionCount, 27);
  EXPECT_EQ(menu.rowsPerColumn, 9);
  // The last option: third column, last row.
  game.session().click(menu.x + menu.margin + 2 * menu.columnWidth + menu.columnGap + 10, menu.y + menu.margin + 175);
  // The click lies 175 below the first row, which is row 175 / 20 = 8 counted from 0, so in the
  // third column it hits option 18 + 9 = 27. The count of 3 includes the report already dismissed
  // above.
  EXPECT_THAT(game.runThroughReports(3),
              ElementsAreArray(std::vector<std::string>{"選択肢は２７個までです / option 28", "twenty-seven", kEnd}));
}

TEST(ChoiceCommand, OptionsShowVariablesAndTheStateDumpListsThem) {
  GameRun game;
  // The first option embeds a variable between "＃（" and "）＃". The dump must show the value 7 in
  // its place, not the source text of the line.
  game.play({"＃変数宣言", "点", "", "点＝7", "＃選択＃時間（5000）＃", "点は＃（点）＃", "やめる", "", "＃0", "＃1",
             "＃2", "＃＃＃＃"});
  ASSERT_TRUE(game.errors().empty());
  game.session().key(platform::Key::Down);
  game.session().wait(1000);
  std::string state = game.session().stateJson();
  // Removes spaces and line breaks so that the match does not depend on how the JSON is laid out.
  // No option text here contains an ASCII space that would be lost.
  std::erase_if(state, [](char c) { return c == ' ' || c == '\n'; });
  // The expected text stops after the window's corner, so its width and height, which depend on
  // the measured text, are left open.
  EXPECT_THAT(state, ::testing::HasSubstr("\"choice\":{\"open\":true,\"options\":[\"点は7\",\"やめる\"],"
                                          "\"selection\":1,\"rect\":[100,200,"));
  // Of the 5000 allowed, 1000 have passed. The closing brace also pins this as the last member of
  // its object.
  EXPECT_THAT(state, ::testing::HasSubstr("\"timeLeft\":4000}"));
}

// The values stand on the lines after the command in the order x, y, width, height, margin, and an
// empty line ends them early. Width and height are checked together with the position: 100 + 541 =
// 641 exceeds 640, and 100 + 381 = 481 exceeds 480. The margin counts on both sides, so 50 - 2 *
// 20 leaves only 10 pixels for text.
TEST(ChoicePosition, FixedSizeAndMarginChecks) {
  struct Case {
    std::string label;
    std::vector<std::string> lines;
    std::vector<std::string> reports;
  } const cases[] = {
      {"NoX", {"＃選択位置", ""}, {"＃選択位置のＸが指定されていません / "}},
      {"NoY", {"＃選択位置", "10", ""}, {"＃選択位置のＹが指定されていません / "}},
      {"XOutside", {"＃選択位置", "641", "0"}, {"選択位置のＸが画面からはみ出ています / 641"}},
      {"YOutside", {"＃選択位置", "0", "-1"}, {"選択位置のＹが画面からはみ出ています / -1"}},
      {"NoHeight", {"＃選択位置", "0", "0", "100", ""}, {"＃選択位置の高さが指定されていません / "}},
      {"WidthOutside",
       {"＃選択位置", "100", "0", "541", "100"},
       {"選択位置の幅がマイナスか、画面からはみ出てしまいます / 幅は 541 です"}},
      {"HeightOutside",
       {"＃選択位置", "0", "100", "100", "381"},
       {"選択位置の高さがマイナスか、画面からはみ出てしまいます / 高さは 381 です"}},
      {"NegativeMargin", {"＃選択位置", "0", "0", "300", "200", "-1"}, {"選択ウインドウの余白がマイナス値です / -1"}},
      {"MarginTooWide",
       {"＃選択位置", "0", "0", "50", "200", "20"},
       {"余白が大きすぎて選択肢を表示できません / 選択位置の幅と余白を調べてください"}},
      {"MarginTooHigh",
       {"＃選択位置", "0", "0", "300", "60", "11"},
       {"余白が大きすぎて選択肢を表示できません / 選択位置の高さと余白を調べてください"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameRun game;
    std::vector<std::string> lines = c.lines;
    // This text line must raise the very next report. It shows that the game goes on after the
    // mistake and that leftover value lines are not themselves reported as stray text.
    lines.push_back("after");
    game.play(lines);
    std::vector<std::string> expected = c.reports;
    expected.push_back("after");
    EXPECT_THAT(game.runThroughReports(expected.size()), ElementsAreArray(expected));
  }
}

TEST(ChoicePosition, FixedWindowTakesItsSizeAndMargin) {
  GameRun game;
  game.play({"＃選択位置", "50", "60", "300", "200", "10", "＃選択", "一つ目", "二つ目", "", "＃1", "＃2", "＃＃＃＃"});
  ASSERT_TRUE(game.errors().empty());
  const script::ChoiceMenu& menu = game.engine().choice;
  EXPECT_TRUE(menu.fixedSize);
  EXPECT_EQ(menu.margin, 10);
  // Below the option rows the fixed window offers nothing.
  game.session().click(100, 60 + 10 + 2 * 20 + 1);
  // The rows cover y 70 to 109 and the edge at 110 still counts, so the click at 111 is the first
  // one outside them, although the window reaches down to 260.
  game.session().run();
  EXPECT_TRUE(game.engine().wait.choiceWait);
  // 25 below the first row is row 1 counted from 0, so this chooses option 2 and closes the
  // choice.
  game.session().click(100, 60 + 10 + 25);
  game.session().run();
  EXPECT_FALSE(game.engine().wait.choiceWait);
}

// The command takes no value lines and fills in the whole fixed window: 600 wide from x 20 leaves
// 20 pixels on either side of a 640 screen, and the margin of 10 leaves 80 pixels of height,
// enough for four rows.
TEST(ChoicePosition, SpeechWindowPlace) {
  GameRun game;
  game.play({"＃選択位置セリフ", "＃選択", "一つ目", "", "＃1", "＃＃＃＃"});
  const script::ChoiceMenu& menu = game.engine().choice;
  EXPECT_EQ(menu.x, 20);
  EXPECT_EQ(menu.y, 360);
  EXPECT_EQ(menu.fixedWidth, 600);
  EXPECT_EQ(menu.fixedHeight, 100);
  EXPECT_EQ(menu.margin, 10);
}

// 640x480: a grid of light squares, so the halved window back shows.
std::string checkerBmp() {
  std::vector<std::uint32_t> pixels;
  // Pixels are appended row by row from the top, and the colour follows the parity of the 40-pixel
  // square, so neighbouring squares always differ.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(((x / 40 + y / 40) % 2) != 0 ? 0xE0C080 : 0x80C0E0);
  return fixtures::writeBmp(fixtures::rgbBmp(640, 480, pixels));
}

TEST(ChoiceFrames, TenOptionsInTwoColumnsWithTheSixthHighlighted) {
  std::vector<std::string> scenario = {"＃絵", "back.bmp", "＃選択"};
  const char* names[] = {"東へ行く", "西へ行く", "南へ行く", "北へ行く", "休む",
                         "話す",     "調べる",   "戻る",     "待つ",     "やめる"};
  for (const char* name : names) scenario.push_back(name);
  scenario.insert(scenario.end(), {"", "＃1", "＃＃＃＃"});
  GameRun game;
  // The picture must be in the game's folder before the scenario starts, because its first command
  // loads it.
  game.folder().writeBytes("back.bmp", checkerBmp());
  game.play(scenario);
  ASSERT_TRUE(game.errors().empty());
  const script::ChoiceMenu& menu = game.engine().choice;
  // With columns 160 wide this is x 100 + 3 + 160 + 20 = 283, inside the second column, and 5
  // pixels into its first row. Ten options split 5 and 5, so that is option 6.
  game.session().move(menu.x + menu.margin + menu.columnWidth + 20, menu.y + menu.margin + 5);
  game.session().run();
  // One held pass composes the frame.
  game.session().wait(1);
  // `menu` refers to the engine's own menu, so it shows the selection after the move. Checking it
  // first tells a wrong highlight from a drawing difference.
  EXPECT_EQ(menu.selection, 6);
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.platform().lastFrame()->view, "choice_ten_options_two_columns"));
}

}  // namespace

namespace {

// A missing frame file leaves the frame picture off, but an unknown font is still stored under the
// name given, although it is reported. Cases without a font command show the default face.
TEST(ChoiceLook, FrameAndFontCommands) {
  struct Case {
    std::string label;
    std::vector<std::string> lines;
    std::vector<std::string> reports;
    std::string faceName;
    bool framePicture;
  } const cases[] = {
      {"FramePicture", {"＃選択枠", "frame.bmp"}, {}, "ＭＳ ゴシック", true},
      {"FrameOff", {"＃選択枠", "frame.bmp", "＃選択枠オフ"}, {}, "ＭＳ ゴシック", false},
      {"MissingFrame", {"＃選択枠", "none.bmp"}, {"＃選択枠のファイル名が違います / none.bmp"}, "ＭＳ ゴシック", false},
      {"NoFont", {"＃選択フォント", ""}, {"＃選択フォントの指定がありません / "}, "ＭＳ ゴシック", false},
      {"ProportionalGothic", {"＃選択フォント", "ゴシック"}, {}, "ＭＳ Ｐゴシック", false},
      {"FixedMincho", {"＃選択フォント", "明朝（固定）"}, {}, "ＭＳ 明朝", false},
      {"InstalledFace", {"＃選択フォント", "IPAMincho"}, {}, "IPAMincho", false},
      {"UnknownFace",
       {"＃選択フォント", "NoSuchFace"},
       {"選択フォント指定が間違っています / NoSuchFace"},
       "NoSuchFace",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a fresh game, so no frame or font carries over from the one before.
    GameRun game;
    game.folder().writeBytes("frame.bmp", checkerBmp());
    std::vector<std::string> lines = c.lines;
    lines.push_back("after");
    game.play(lines);
    std::vector<std::string> expected = c.reports;
    expected.push_back("after");
    EXPECT_THAT(game.runThroughReports(expected.size()), ElementsAreArray(expected));
    // The engine holds the name in Shift_JIS, so it is converted before it is compared with the
    // UTF-8 literal.
    EXPECT_EQ(core::shiftJisToUtf8(game.engine().choice.faceName.view()), c.faceName);
    EXPECT_EQ(game.engine().choice.framePicture, c.framePicture);
  }
}

}  // namespace

namespace {

TEST(ChoiceLook, HighlightColourFollowsTheTextColourWords) {
  struct Case {
    const char* line;
    graphics::Rgb colour;
  } const cases[] = {
      {"＃選択反転色やや暗青", {0, 0, 191}},
      {"＃選択反転色", {247, 247, 247}},
      {"＃選択反転色黄緑", {128, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    GameRun game;
    // The click wait holds the game after the colour command, so the surface is read before the
    // scenario ends and no end report disturbs the check below.
    game.play({c.line, "＃クリック待ち"});
    ASSERT_TRUE(game.errors().empty());
    const graphics::Surface& bar = game.engine().display.surface(graphics::WorkSurface::ChoiceBar);
    // The expected colour is packed in the bar's own pixel format, so the comparison does not
    // depend on the colour depth. Together with the pixel at 599, 49 it checks opposite corners of
    // a 600 by 50 area.
    EXPECT_EQ(bar.pixel(0, 0), graphics::packColour(bar.format(), c.colour));
    EXPECT_EQ(bar.pixel(599, 49), graphics::packColour(bar.format(), c.colour));
  }
}

}  // namespace

namespace {

TEST(ChoiceFrames, ChoiceInTheSpeechWindowsPlace) {
  GameRun game;
  game.folder().writeBytes("back.bmp", checkerBmp());
  game.play({"＃絵", "back.bmp", "＃選択位置セリフ", "＃選択", "一つ目", "二つ目", "三つ目", "", "＃1", "＃＃＃＃"});
  ASSERT_TRUE(game.errors().empty());
  game.session().key(platform::Key::Down);
  game.session().key(platform::Key::Down);
  // The key presses are handled here first, and the wait that follows composes the frame with the
  // new highlight. Comparing earlier could show the old picture.
  game.session().run();
  game.session().wait(1);
  EXPECT_EQ(game.engine().choice.selection, 2);
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.platform().lastFrame()->view, "choice_in_speech_window"));
}

}  // namespace
