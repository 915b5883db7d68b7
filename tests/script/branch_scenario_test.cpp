// The branch commands on the boundaries of their ranges, and their errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_run.h"

namespace {

using ::testing::ElementsAreArray;

// Runs short scenarios through the range, largest-value and text branches and compares the texts
// and reports that come out with an expected trace. byRange(), onLargest() and onText() build a
// scenario from the varying part; other cases spell theirs out. The text under a marker names that
// marker, so the trace shows which one was taken, and "after" shows that execution left the block.
const std::string kEnd = "シナリオが終了しました。 / 始めから実行します。";

struct BranchCase {
  std::string label;
  std::vector<std::string> scenario;
  std::vector<std::string> trace;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BranchCase. Failures then show the label instead of the raw bytes of the struct.
void PrintTo(const BranchCase& c, std::ostream* out) { *out << c.label; }

class BranchTest : public ::testing::TestWithParam<BranchCase> {};

// Plain text lines mark where execution went.
TEST_P(BranchTest, ContinuesAfterTheSelectedMarker) {
  const BranchCase& c = GetParam();
  testing_support::GameRun game;
  game.play(c.scenario);
  EXPECT_THAT(game.runThroughReports(c.trace.size()), ElementsAreArray(c.trace));
}

// "＃分岐範囲" on 値 with the boundaries 10 and 20.
std::vector<std::string> byRange(int value, const std::vector<std::string>& boundaries = {"10", "20"}) {
  // The marker number is the count of boundaries not above the value: with 10 and 20, 9 goes to 0,
  // 10 and 19 go to 1, and 20 goes to 2. The first blank line ends the declaration, the later one
  // the boundary list.
  std::vector<std::string> lines = {"＃変数宣言", "値", "", "値＝" + std::to_string(value), "＃分岐範囲", "値"};
  lines.insert(lines.end(), boundaries.begin(), boundaries.end());
  lines.insert(lines.end(), {"", "＃0", "zero", "＃1", "one", "＃2", "two", "＃＃＃＃", "after"});
  return lines;
}

std::vector<std::string> onLargest(const std::vector<std::string>& values) {
  // Markers start at 1 because they stand for the position of the largest value.
  std::vector<std::string> lines = {"＃分岐最大"};
  lines.insert(lines.end(), values.begin(), values.end());
  lines.insert(lines.end(), {"", "＃1", "one", "＃2", "two", "＃3", "three", "＃＃＃＃", "after"});
  return lines;
}

std::vector<std::string> onText(const std::string& comparison) {
  // No blank line follows the comparison, as this command takes exactly two parameters.
  return {"＃変数宣言文字", "名前", "",      "＃文字変数代入", "名前", "太郎", "＃分岐文字", "名前", comparison, "＃0",
          "different",      "＃1",  "equal", "＃＃＃＃",       "after"};
}

// Boundaries must rise strictly, so equal ones are refused too. A plain number as base stops the
// command before it reads its boundary, so "10" then appears as ordinary text. In MarkerMissing,
// 30 passes both boundaries and asks for marker 2, which the block lacks. The labels become test
// names, so they must be unique within the suite and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ranges, BranchTest,
    ::testing::Values(
        BranchCase{"BelowTheFirst", byRange(9), {"zero", "after", kEnd}},
        BranchCase{"OnTheFirst", byRange(10), {"one", "after", kEnd}},
        BranchCase{"BelowTheSecond", byRange(19), {"one", "after", kEnd}},
        BranchCase{"OnTheSecond", byRange(20), {"two", "after", kEnd}},
        BranchCase{"AboveTheLast", byRange(25), {"two", "after", kEnd}},
        BranchCase{"Negative", byRange(-100), {"zero", "after", kEnd}},
        BranchCase{
            "BoundariesOutOfOrder", byRange(15, {"20", "10"}), {"範囲の大小関係が間違っています / 20", "after", kEnd}},
        BranchCase{
            "EqualBoundaries", byRange(15, {"10", "10"}), {"範囲の大小関係が間違っています / 10", "after", kEnd}},
        BranchCase{"BaseIsAPlainNumber",
                   {"＃分岐範囲", "15", "10", "", "＃0", "zero", "＃1", "one", "＃＃＃＃", "after"},
                   {"＃分岐範囲の基準となる「変数」が「数」です / 15", "10", "after", kEnd}},
        BranchCase{"NoBase",
                   {"＃分岐範囲", "", "＃0", "zero", "＃＃＃＃", "after"},
                   {"＃分岐範囲で分岐の基準となる / 「変数」が指定されていません", "after", kEnd}},
        BranchCase{"NoBoundaries",
                   {"＃変数宣言", "値", "", "＃分岐範囲", "値", "", "＃0", "zero", "＃＃＃＃", "after"},
                   {"区間を区切る数がありません / （パラメータの直後にリターンがあります）", "after", kEnd}},
        BranchCase{"MarkerMissing",
                   {"＃変数宣言", "値", "", "値＝30", "＃分岐範囲", "値", "10", "20", "", "＃0", "zero", "＃1", "one",
                    "＃＃＃＃", "after"},
                   {"該当ラベルがありません / ＃選択～＃＃＃＃をチェックしてください", "after", kEnd}}),
    [](const auto& caseInfo) { return caseInfo.param.label; });

// A later value must be greater to win, so 3, 7, 7 stays at 2. With no values the branch still
// goes to marker 1.
INSTANTIATE_TEST_SUITE_P(
    Largest, BranchTest,
    ::testing::Values(BranchCase{"TieGoesToTheLowerNumber", onLargest({"3", "7", "7"}), {"two", "after", kEnd}},
                      BranchCase{"LastIsLargest", onLargest({"3", "7", "8"}), {"three", "after", kEnd}},
                      BranchCase{"AllNegative", onLargest({"-3", "-7", "-1"}), {"three", "after", kEnd}},
                      BranchCase{"NoValues", onLargest({}), {"one", "after", kEnd}},
                      BranchCase{"ValueFails",
                                 onLargest({"3", "undeclared"}),
                                 {"ERR:該当する undeclared が宣言されていません / undeclared", "after", kEnd}}),
    [](const auto& caseInfo) { return caseInfo.param.label; });

// After an undeclared variable the comparison line is not consumed, so "x" appears as text.
INSTANTIATE_TEST_SUITE_P(
    Text, BranchTest,
    ::testing::Values(BranchCase{"Equal", onText("太郎"), {"equal", "after", kEnd}},
                      BranchCase{"TrailingBlankDiffers", onText("太郎 "), {"different", "after", kEnd}},
                      BranchCase{"Undeclared",
                                 {"＃分岐文字", "名無し", "x", "＃0", "different", "＃1", "equal", "＃＃＃＃", "after"},
                                 {"該当する文字変数が宣言されていません / 名無し", "x", "after", kEnd}}),
    [](const auto& caseInfo) { return caseInfo.param.label; });

TEST(BranchOnLargest, AHundredAndFirstValueIsRefused) {
  // The values are equal, so the number of them is the one thing wrong.
  std::vector<std::string> values(101, "1");
  testing_support::GameRun game;
  game.play(onLargest(values));
  const std::vector<std::string> reports = game.runThroughReports(1);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], "＃分岐最大の値は１００個までです / 1");
}

TEST(BranchByRange, NinetyNineBoundariesAreTheLimit) {
  for (int count : {99, 100}) {
    SCOPED_TRACE(count);
    std::vector<std::string> boundaries;
    // The boundaries are 10, 20 and so on up to 990 or 1000. The value 990 reaches the 99th, so
    // with 99 boundaries marker 99 is taken; with 100 the command is refused for their number.
    for (int boundary = 1; boundary <= count; ++boundary) boundaries.push_back(std::to_string(boundary * 10));
    testing_support::GameRun game;
    std::vector<std::string> lines = byRange(990, boundaries);
    // The last marker before the block's end.
    lines.insert(lines.end() - 2, {"＃99", "ninety-nine"});
    game.play(lines);
    const std::vector<std::string> reports = game.runThroughReports(1);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0], count == 99 ? "ninety-nine" : "＃分岐範囲は１００区間までです / （区切り数は９９まで）");
  }
}

}  // namespace
