// The choice menu kernel: layouts of one, two and three columns, the hit
// test, the highlight bar and the keys; the block walk behind markers.
#include "script/choice_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "script/choice_blocks.h"

namespace {

using script::ChoiceMenu;

// Builds a menu by spreading the options over columns, setting the widest text and then sizing the
// window. The size comes last because it follows from both: one column with 100 pixels of text and
// a margin of 3 on each side is 106 wide.
ChoiceMenu laidOut(int options, int widestText = 100) {
  ChoiceMenu menu;
  script::layOutOptions(menu, options);
  menu.maxTextWidth = widestText;
  script::sizeWindow(menu);
  return menu;
}

// Options per column, read back from the places of the options.
std::vector<int> columnLengths(const ChoiceMenu& menu) {
  std::vector<int> lengths;
  for (int option = 1; option <= menu.optionCount; ++option) {
    const script::OptionPlace place = script::optionPlace(menu, option);
    // Options count from 1 but columns and rows from 0, so column 0 needs one entry. New entries
    // start at zero.
    if (place.column >= static_cast<int>(lengths.size())) lengths.resize(place.column + 1);
    // The row must equal the number of options already counted in that column, which proves that
    // columns fill from the top without gaps.
    EXPECT_EQ(place.row, lengths[place.column]) << "option " << option;
    ++lengths[place.column];
  }
  return lengths;
}

// One column is as wide as its text, several columns are 160 each with gaps of 5: two give 3 + 160
// + 5 + 160 + 3 = 331. The height follows the longest column, so 19 options in columns of 7, 7 and
// 5 need 7 * 20 + 6 = 146.
TEST(ChoiceLayout, ColumnsAndWindowSizes) {
  struct Case {
    int options;
    std::vector<int> columns;
    int width;
    int height;
  } const cases[] = {
      {1, {1}, 106, 26},
      {9, {9}, 106, 186},
      {10, {5, 5}, 2 * (160 + 3) + 5, 5 * 20 + 6},
      {18, {9, 9}, 331, 186},
      {19, {7, 7, 5}, 3 * 160 + 2 * (5 + 3), 7 * 20 + 6},
      {27, {9, 9, 9}, 496, 186},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const ChoiceMenu menu = laidOut(c.options);
    EXPECT_EQ(columnLengths(menu), c.columns);
    EXPECT_EQ(menu.width, c.width);
    EXPECT_EQ(menu.height, c.height);
  }
}

TEST(ChoiceLayout, OneColumnIsCutAtTheRightEdgeOfTheScreen) {
  ChoiceMenu menu;
  menu.x = 500;
  script::layOutOptions(menu, 3);
  menu.maxTextWidth = 300;
  script::sizeWindow(menu);
  // Text of 300 plus margins would need 306, but from x 500 only 640 - 500 = 140 pixels remain.
  EXPECT_EQ(menu.width, 140);
}

TEST(ChoiceHitTest, FindsTheOptionUnderThePoint) {
  // x 100, y 200, margin 3, rows 20 high.
  struct Case {
    const char* name;
    int options;
    int px;
    int py;
    int option;
  } const cases[] = {
      {"first row", 3, 150, 203, 1},
      {"row pitch", 3, 150, 223, 2},
      {"left edge included", 3, 100, 210, 1},
      {"right edge included", 3, 206, 210, 1},
      {"right of the window", 3, 207, 210, 0},
      {"above the rows", 3, 150, 202, 0},
      {"bottom edge is the last row", 3, 150, 263, 3},
      {"below the window", 3, 150, 264, 0},
      {"two columns, left", 10, 263, 203, 1},
      {"two columns, right", 10, 264, 203, 6},
      {"two columns, last row", 10, 264, 300, 10},
      {"three columns, middle", 19, 264, 203, 8},
      {"three columns, right", 19, 429, 203, 15},
      {"three columns, past the last option", 19, 429, 343, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An option is its column's first number plus its row: at 264, 300 with ten options, (300 -
    // 203) / 20 gives row 4 of the second column, so 6 + 4 = 10. That column already answers from
    // x 264, although its bar starts at 268.
    EXPECT_EQ(script::choiceHitTest(laidOut(c.options), c.px, c.py), c.option);
  }
}

TEST(ChoiceHitTest, FixedSizeOffersOnlyTheRowsOfTheOptions) {
  ChoiceMenu menu = laidOut(2);
  menu.fixedSize = true;
  menu.fixedWidth = menu.width = 300;
  menu.fixedHeight = menu.height = 200;
  EXPECT_EQ(script::choiceHitTest(menu, 150, 242), 2);
  EXPECT_EQ(script::choiceHitTest(menu, 150, 244), 0);
}

// Selection 0 means no highlight and gives an empty rectangle. Option 6 of ten heads the second
// column, at x 100 + 3 + 160 + 5 = 268.
TEST(ChoiceHighlight, BarOfTheSelectedOption) {
  struct Case {
    int options;
    int selection;
    graphics::Rect bar;
  } const cases[] = {
      {3, 0, {0, 0, 0, 0}},         {3, 2, {103, 223, 100, 20}},   {10, 5, {103, 283, 160, 20}},
      {10, 6, {268, 203, 160, 20}}, {19, 15, {433, 203, 160, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    ChoiceMenu menu = laidOut(c.options);
    menu.selection = c.selection;
    const graphics::Rect bar = script::highlightBarRect(menu);
    EXPECT_EQ(bar.x, c.bar.x);
    EXPECT_EQ(bar.y, c.bar.y);
    EXPECT_EQ(bar.width, c.bar.width);
    EXPECT_EQ(bar.height, c.bar.height);
  }
}

TEST(ChoiceKeys, UpStartsAtTheFirstOptionAndDownStopsAtTheLast) {
  ChoiceMenu menu = laidOut(3);
  script::moveSelectionUp(menu);
  EXPECT_EQ(menu.selection, 1);
  // Five presses exceed the two steps left from option 1 to 3, so a selection that wrapped round
  // or ran past the end would show.
  for (int press = 0; press < 5; ++press) script::moveSelectionDown(menu);
  EXPECT_EQ(menu.selection, 3);
}

script::ScenarioStore storeOf(const std::vector<std::string>& lines) {
  script::ScenarioStore store;
  for (std::size_t index = 0; index < lines.size(); ++index) store.lines[index + 1].assign(core::sjis(lines[index]));
  store.lineCount = static_cast<int>(lines.size()) + 3;
  return store;
}

TEST(BlockTarget, MarkersOfNestedBlocksArePassedOver) {
  // Line 1 is the opener; the walk starts after it.
  const script::ScenarioStore store = storeOf({"＃選択", "a", "b", "", "＃1", "＃分岐文字", "＃1", "＃＃＃＃",
                                               "＃選択位置", "＃選択反転色", "＃2", "＃＃＃＃", "＃分岐最大", "＃2"});
  using script::BlockSearch;
  EXPECT_EQ(script::findBlockTarget(store, 1, core::sjis("＃1"), BlockSearch::Marker), 5);
  // Lines that only begin like "＃選択" open no block.
  EXPECT_EQ(script::findBlockTarget(store, 1, core::sjis("＃2"), BlockSearch::Marker), 11);
  EXPECT_EQ(script::findBlockTarget(store, 5, core::sjis("＃＃＃＃"), BlockSearch::BlockEnd), 12);
  // The marker search is not bounded by the block's end: past it, a
  // following block's marker is at the same depth again.
  EXPECT_EQ(script::findBlockTarget(store, 11, core::sjis("＃2"), BlockSearch::Marker), 14);
  EXPECT_EQ(script::findBlockTarget(store, 1, core::sjis("＃3"), BlockSearch::Marker), -1);
  EXPECT_EQ(script::findBlockTarget(store, 14, core::sjis("＃＃＃＃"), BlockSearch::BlockEnd), -1);
}

}  // namespace
