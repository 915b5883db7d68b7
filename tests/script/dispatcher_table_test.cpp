// The keyword table: every spelling is found as its own row, so no keyword
// is shadowed by an earlier one that it begins with.
#include <gtest/gtest.h>

#include <set>

#include "commands/dispatcher.h"
#include "commands/keyword_table.h"
#include "core/cp932.h"

namespace {

using core::sjis;

TEST(KeywordTable, EveryKeywordReachesItsOwnRow) {
  const script::CommandDispatcher dispatcher(keywordTable());
  int previousRow = 0;
  for (const script::KeywordRow& row : keywordTable()) {
    // Rows stand in ascending order; spellings of one row are neighbours.
    EXPECT_GE(row.row, previousRow) << row.keyword;
    previousRow = row.row;
    const script::KeywordRow* found = dispatcher.findRow(sjis(row.keyword) + sjis("あ"));
    ASSERT_NE(found, nullptr) << row.keyword;
    EXPECT_EQ(found, &row) << row.keyword << " is taken by row " << found->row << " " << found->keyword;
  }
}

TEST(KeywordTable, HoldsAllRowsOfTheLanguage) {
  std::set<int> rows;
  for (const script::KeywordRow& row : keywordTable()) rows.insert(row.row);
  EXPECT_EQ(rows.size(), 109u);
  EXPECT_EQ(*rows.begin(), 1);
  EXPECT_EQ(*rows.rbegin(), 109);
}

TEST(KeywordTable, OrderDecidesBetweenKeywordsThatShareAPrefix) {
  const script::CommandDispatcher dispatcher(keywordTable());
  struct Case {
    const char* line;
    int row;
  };
  const Case cases[] = {
      {"＃選択反転", 51},  // not "＃選択反転色": a choice
      {"＃選択反転色", 50},
      {"＃絵＝1", 6},  // a full-width equals sign anywhere makes an assignment
      {"＃音のパス", 9},
      {"＃音止め", 56},
      {"＃音", 57},
      {"＃1文字", 93},  // before the option
                        // marker "＃1"
      {"＃1", 95},
      {"＃セリフ位置", 29},
      {"＃変数宣言文字", 35},
      {"＃ＭＰ3", 61},
      {"＃スキップオフ", 105},
      {"＃エラーオフ", 106},
      {"＃擬似カーソル", 107},
  };
  for (const Case& c : cases) {
    const script::KeywordRow* found = dispatcher.findRow(sjis(c.line));
    ASSERT_NE(found, nullptr) << c.line;
    EXPECT_EQ(found->row, c.row) << c.line;
  }
  // Spellings outside the table are no commands.
  for (const char* line : {"＃MP３", "＃ｍｐ３", "＃ｇｏ", "text line"})
    EXPECT_EQ(dispatcher.findRow(sjis(line)), nullptr) << line;
}

}  // namespace
