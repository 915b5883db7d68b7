// The click mark and the pseudo-cursor in whole games: cycles, visibility,
// the cursor's hot spot and clipping, and the commands' mistakes.
#include <gtest/gtest.h>

#include "bmp_writer.h"
#include "commands/engine.h"
#include "motion_game.h"
#include "support/golden_frame.h"

namespace {

using graphics::Rgb;
using testing_support::frameColour;
using testing_support::PictureGame;
using testing_support::shownColour;
using Error = testing_support::ShownError;

// Runs whole scripts to test the click mark and the cursor picture that replaces the system
// cursor. Each test writes its pictures, runs the script to a wait, moves or clicks the mouse and
// advances the clock, then samples pixels whose colour tells which cell of the strip is drawn.
// Waiting kStep milliseconds moves an animated cell one step. Two tests also compare the whole
// frame with a golden picture, and a table covers the reported mistakes.
constexpr std::uint32_t kStep = 41;
// The strip's cells: red, green, blue.
constexpr std::uint32_t kCellColours[] = {0xC03030, 0x30C030, 0x3030C0};

// The scripts name these files, so they must exist before the game runs.
void writePictures(PictureGame& game) {
  game.folder().writeBytes("strip.bmp", testing_support::stripBmp());
  game.folder().writeBytes("bg.bmp", testing_support::backgroundBmp());
}

TEST(ClickMark, CyclesWhileAClickIsAwaitedAndHidesDuringATimedWait) {
  PictureGame game;
  writePictures(game);
  ASSERT_TRUE(game.run({"＃クリックマーク位置", "strip.bmp", "100", "200", "＃時間待ち", "100", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  game.session().wait(1);
  EXPECT_FALSE(engine.clickMark.visible) << "a timed wait shows no mark";
  // Ends the 100 ms timed wait with time to spare, so the script now stands at its click wait.
  game.session().wait(200);
  ASSERT_TRUE(engine.wait.clickWait);
  std::vector<int> cells;
  for (int step = 0; step < 6; ++step) {
    game.session().wait(kStep);
    EXPECT_TRUE(engine.clickMark.visible);
    // Cells count from 1, hence the - 1 when the colour is looked up.
    const int cell = engine.clickMark.cycle.frame;
    cells.push_back(cell);
    // The mark's 80x80 stands at 100, 200 in its cell's colour.
    EXPECT_EQ(frameColour(engine, 100 + 10, 200 + 60), shownColour(kCellColours[cell - 1]));
    // Column 181 is the second one beyond the mark's last, 179. No background is loaded, so it
    // must be black.
    EXPECT_EQ(frameColour(engine, 100 + 81, 200 + 60), (Rgb{0, 0, 0})) << "only 80 columns of the cell";
  }
  // The cycle ran during the timed wait too.
  EXPECT_EQ(cells.size(), 6u);
  // The cycle was already running when the readings began, so the first cell is not fixed.
  // Neighbouring readings must differ by exactly one, as in 2, 3, 2, 1.
  for (std::size_t at = 1; at < cells.size(); ++at) EXPECT_EQ(std::abs(cells[at] - cells[at - 1]), 1);
  game.session().click(1, 1);
  game.session().run();
  game.session().wait(1);
  EXPECT_FALSE(engine.clickMark.visible);
}

TEST(ClickMark, OffHidesItAndTheCycleStops) {
  PictureGame game;
  writePictures(game);
  ASSERT_TRUE(game.run({"＃クリックマーク", "strip.bmp", "＃クリック待ち", "＃クリックマークオフ", "＃クリック待ち"}));
  Engine& engine = game.engine();
  game.session().wait(kStep);
  EXPECT_TRUE(engine.clickMark.visible);
  // Without a position in the script the mark takes its default place, 530, 370.
  EXPECT_EQ(engine.clickMark.x, 530);
  EXPECT_EQ(engine.clickMark.y, 370);
  game.session().click(1, 1);
  game.session().run();
  game.session().wait(3 * kStep);
  EXPECT_FALSE(engine.clickMark.visible);
  // Frame 0 after three steps' time shows that the cycle was reset and does not run on unseen.
  EXPECT_EQ(engine.clickMark.cycle.frame, 0);
}

TEST(ClickMark, FollowsTheEndsOfSpeechAndNarration) {
  PictureGame game;
  writePictures(game);
  ASSERT_TRUE(
      game.run({"＃絵", "bg.bmp", "＃クリックマーク位置", "strip.bmp", "520", "390", "＃セリフ",
                "クリックを待っています。", "", "＃文章", "一行目", "二行目", "", "＃セリフ", "またセリフです。", ""}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  game.session().wait(kStep);
  EXPECT_TRUE(engine.clickMark.visible);
  EXPECT_EQ(engine.clickMark.x, 520);
  EXPECT_EQ(engine.clickMark.y, 390);
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.platform().lastFrame()->view, "click_mark_after_speech"));
  // The narration page puts the mark at the start of its next line.
  game.session().click(1, 1);
  game.session().run();
  EXPECT_EQ(engine.clickMark.x, 10);
  EXPECT_EQ(engine.clickMark.y, engine.textPage.cursorY + 10);
  // Without this the check above would also pass with the mark at y = 10, beside a page whose
  // cursor had never moved down.
  EXPECT_GT(engine.textPage.cursorY, 0);
  // The next speech block brings it back.
  game.session().click(1, 1);
  game.session().run();
  EXPECT_EQ(engine.clickMark.x, 520);
  EXPECT_EQ(engine.clickMark.y, 390);
}

TEST(PseudoCursor, ClippedAtTheTopLeftCornerByItsHotSpot) {
  PictureGame game;
  writePictures(game);
  // The two numbers are the hot spot, the point of the cell that lies under the mouse. With the
  // mouse at 0, 0 the cell starts at -105, -80.
  ASSERT_TRUE(game.run({"＃絵", "bg.bmp", "＃疑似カーソル", "strip.bmp", "105", "80", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  // The pass after the move composes the frame.
  game.session().move(0, 0);
  game.session().wait(2);
  EXPECT_FALSE(game.platform().cursorVisible()) << "the system cursor is hidden";
  // The cell's lower-right quarter: cell column 105 at screen column 0.
  EXPECT_EQ(frameColour(engine, 0, 0), shownColour(kCellColours[0]));
  // The last visible pixel of the cell: it is 210 by 160, so 210 - 105 = 105 columns and 160 - 80
  // = 80 rows remain.
  EXPECT_EQ(frameColour(engine, 104, 79), shownColour(kCellColours[0]));
  EXPECT_NE(frameColour(engine, 105, 10), shownColour(kCellColours[0]));
  EXPECT_NE(frameColour(engine, 10, 80), shownColour(kCellColours[0]));
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.platform().lastFrame()->view, "pseudo_cursor_corner"));
}

TEST(PseudoCursor, CutAtTheRightAndBottomEdges) {
  PictureGame game;
  writePictures(game);
  // The empty line leaves out the hot spot, so the cell's top left corner is at the mouse itself.
  ASSERT_TRUE(game.run({"＃疑似カーソルアニメ", "strip.bmp", "", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  game.session().move(600, 400);
  game.session().wait(2);
  // Makes sure no step has happened yet, so that the change of colour further down comes from the
  // animation.
  ASSERT_EQ(engine.pseudoCursor.plainCycle.frame, 1);
  // 40 columns and 80 rows are left of the cell.
  EXPECT_EQ(frameColour(engine, 639, 479), shownColour(kCellColours[0]));
  // One column left of the mouse, where the cell must not reach.
  EXPECT_EQ(frameColour(engine, 599, 479), (Rgb{0, 0, 0}));
  game.session().wait(kStep);
  EXPECT_EQ(frameColour(engine, 639, 479), shownColour(kCellColours[1])) << "the animated cursor's next cell";
}

TEST(PseudoCursor, TheClickMarkFollowsTheMouseWhileAClickIsAwaited) {
  PictureGame game;
  writePictures(game);
  ASSERT_TRUE(game.run(
      {"＃疑似カーソル", "strip.bmp", "", "＃疑似カーソル待ちアニメ", "strip.bmp", "10", "10", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  // The waiting form hangs the mark on the cursor without switching on the independent mark, so
  // the two flags differ.
  EXPECT_TRUE(engine.clickMark.attached);
  EXPECT_FALSE(engine.clickMark.on);
  game.session().move(300, 200);
  game.session().wait(kStep);
  EXPECT_TRUE(engine.clickMark.visible);
  // The hot spot 10, 10 puts the mark's corner at 290, 190. Column 295 is left of the plain
  // cursor, which starts at 300, so only the mark can colour it. The sample lies 100 rows down the
  // cell, lower than the 80 rows an independent mark shows. One step has passed, hence the second
  // cell.
  EXPECT_EQ(frameColour(engine, 300 - 10 + 5, 200 - 10 + 100), shownColour(kCellColours[1]));
}

TEST(PseudoCursor, ItsOwnFormOverTheAreasOfABackScreenChoice) {
  PictureGame game;
  writePictures(game);
  // Black along the top, yellow-green on the left half, red on the right.
  std::vector<std::uint32_t> map;
  // Built row by row, as the bitmap writer is given it. The two coloured fields are the choice's
  // areas; the 40 black rows belong to neither.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) map.push_back(y < 40 ? 0x000000 : x < 320 ? 0x64C81E : 0xFF0000);
  game.folder().writeBytes("map.bmp", fixtures::writeBmp(fixtures::rgbBmp(640, 480, map)));
  game.folder().writeBytes("over.bmp", testing_support::solidBmp(0xE0E040, 640, 160));
  ASSERT_TRUE(game.run({"＃疑似カーソル", "strip.bmp", "", "＃疑似カーソル裏画面", "over.bmp", "", "＃選択裏画面",
                        "map.bmp", "黄緑", "赤", "", "＃0", "zero", "＃1", "green", "＃2", "red", "＃＃＃＃"}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  ASSERT_TRUE(engine.wait.backScreenChoiceWait);
  game.session().move(500, 300);
  game.session().wait(2);
  // Without a hot spot the picture starts at the mouse, so the sample lies 5 pixels inside it.
  EXPECT_EQ(frameColour(engine, 505, 305), shownColour(0xE0E040)) << "over an area";
  game.session().move(100, 10);
  game.session().wait(2);
  // Row 10 is in the black strip, so the plain cursor's first cell has to return.
  EXPECT_EQ(frameColour(engine, 105, 15), shownColour(kCellColours[0])) << "beside the areas";
}

TEST(PseudoCursor, MistakesAreReportedAndTheGameGoesOn) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    Error expected;
  } cases[] = {
      {"wait form first",
       {"＃疑似カーソル待ち", "strip.bmp"},
       {"＃疑似カーソルクリック待ちは、（通常の）＃疑似カーソルを", "指定した後に設定してください"}},
      {"back-screen form first",
       {"＃擬似カーソル裏画面", "strip.bmp"},
       {"＃疑似カーソル裏画面は、（通常の）＃疑似カーソルを", "指定した後に設定してください"}},
      {"cursor without file", {"＃疑似カーソル", ""}, {"＃疑似カーソルの", "ファイル名が指定されていません"}},
      {"cursor file missing",
       {"＃疑似カーソル", "nothing.bmp"},
       {"＃疑似カーソルのファイル名が違います", "nothing.bmp"}},
      {"hot spot without Y",
       {"＃疑似カーソル", "strip.bmp", "3", ""},
       {"＃疑似カーソルの中心Ｙ指定がありません", "strip.bmp"}},
      {"click mark without file", {"＃クリックマーク", ""}, {"＃クリックマークの", "ファイル名が指定されていません"}},
      {"click mark missing",
       {"＃クリックマーク", "nothing.bmp"},
       {"＃クリックマークのファイル名が違います", "nothing.bmp"}},
      {"click mark without X",
       {"＃クリックマーク位置", "strip.bmp", ""},
       {"＃クリックマークのＸ位置指定がありません", "strip.bmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureGame game;
    writePictures(game);
    std::vector<std::string> lines = c.lines;
    // The leading empty line closes a parameter list that a case leaves open, as it does after a
    // file name in the working scripts. The declaration is then read as a command and not as a hot
    // spot.
    lines.insert(lines.end(), {"", "＃変数宣言", "後", "", "後＝１", "＃クリック待ち"});
    ASSERT_TRUE(game.run(lines));
    const std::vector<Error> errors = game.errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], c.expected);
    // The assignment comes after the mistake, so the variable has its value only once the reports
    // are passed.
    game.runPastErrors();
    EXPECT_EQ(game.variable("後"), 1) << "the game went on";
  }
}

}  // namespace
