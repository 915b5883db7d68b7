// Labels and "＃GO": which line a name finds and where execution goes on.
#include "script/labels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "support/game_run.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct FindCase {
  std::string label;
  std::vector<std::string> lines;  // UTF-8
  std::string name;
  int expected;
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.label; }

class FindLabelTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindLabelTest, FindsTheNameLineAfterALabelCommand) {
  const FindCase& c = GetParam();
  script::ScenarioStore store;
  // The store holds CP932 bytes, so names compare byte by byte and full-width "ＡＢ" is not "AB".
  for (std::size_t i = 0; i < c.lines.size(); ++i) store.lines[i].assign(core::sjis(c.lines[i]));
  // Two more than the lines given, the count the splitter yields for a file. It keeps the empty
  // slot after the last line in reach: with {"x", "＃ラベル"} the count is 4 and the empty name is
  // found at 2.
  store.lineCount = static_cast<int>(c.lines.size()) + 2;
  script::indexLabels(store);
  EXPECT_EQ(script::findLabel(store, core::sjis(c.name)), c.expected);
}

// The search from the top that the index must answer exactly like.
int scanForLabel(const script::ScenarioStore& store, std::string_view name) {
  const std::string labelWord = core::sjis("＃ラベル");
  // Starts at 1 because the line before is read too, and the second bound keeps the index inside
  // the slots. The name must equal the whole line, while the line before has only to begin with
  // the command, so a note may follow it.
  for (int index = 1; index <= store.lineCount && index < script::kStoreLineSlots; ++index)
    if (store.line(index) == name && store.line(index - 1).starts_with(labelWord)) return index;
  return -1;
}

TEST(LabelIndex, AnswersLikeTheScanFromTheTop) {
  // Few names, so that equal labels, names without a label line, label
  // lines that are names themselves and empty names all occur often.
  const std::vector<std::string> pieces = {
      core::sjis("＃ラベル"), core::sjis("＃ラベル　注"), "a", "a ", "b", "", core::sjis("＃GO"), "//a",
      core::sjis("ＡＢ")};
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 random(4500);
  for (int round = 0; round < 200; ++round) {
    script::ScenarioStore store;
    // Rounds 0 to 189 draw up to 60 lines and the last ten up to 4499, close to the largest file
    // the splitter accepts.
    const int lines = std::uniform_int_distribution<int>(0, round < 190 ? 60 : 4499)(random);
    for (int line = 0; line < lines; ++line)
      store.lines[static_cast<std::size_t>(line)].assign(pieces[random() % pieces.size()]);
    store.lineCount = lines + 3;
    script::indexLabels(store);
    for (const std::string& name : pieces) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " name " << core::shiftJisToUtf8(name));
      ASSERT_EQ(script::findLabel(store, name), scanForLabel(store, name));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindLabelTest,
    ::testing::Values(FindCase{"FirstOfTwoEqualLabels", {"＃ラベル", "a", "x", "＃ラベル", "a"}, "a", 1},
                      FindCase{"TrailingBlankCounts", {"＃ラベル", "a ", "＃ラベル", "a"}, "a", 3},
                      FindCase{"NoMatchForMissingBlank", {"＃ラベル", "a "}, "a", -1},
                      FindCase{"CommentAfterKeyword", {"＃ラベル　ここから", "a"}, "a", 1},
                      FindCase{"NameWithoutLabelLineIsNoLabel", {"a", "＃ラベル", "b", "a"}, "a", -1},
                      FindCase{"FullAndHalfWidthDiffer", {"＃ラベル", "ＡＢ"}, "AB", -1},
                      FindCase{"EmptyNameMatchesLabelOnLastLine", {"x", "＃ラベル"}, "", 2}),
    [](const auto& caseInfo) { return caseInfo.param.label; });

struct GoCase {
  std::string label;
  std::vector<std::string> lines;
  std::vector<std::string> trace;
};

void PrintTo(const GoCase& c, std::ostream* out) { *out << c.label; }

class GoTest : public ::testing::TestWithParam<GoCase> {};

// Plain text lines outside a block are reported with their text, so each
// one marks that execution reached it.
TEST_P(GoTest, ContinuesWhereTheLabelSays) {
  const GoCase& c = GetParam();
  testing_support::GameRun game;
  game.play(c.lines);
  EXPECT_THAT(game.runThroughReports(c.trace.size()), ElementsAreArray(c.trace));
}

// Message and detail joined by " / ". The game starts over after this report, so a trace stops
// here.
const std::string kEnd = "シナリオが終了しました。 / 始めから実行します。";

// BackwardJump by index: "＃GO" at 0 goes to the name at 8 and "two" is reported, the one at 10
// goes back to 3 for "one", and the one at 5 goes to 13, after which the scenario ends. Running
// into a label reports neither its command nor its name. When no label matches, execution goes on
// after the name line.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoTest,
    ::testing::Values(GoCase{"FirstOfTwoEqualLabels",
                             {"＃GO", "target", "＃ラベル", "target", "first", "＃ラベル", "target", "second"},
                             {"first", "second", kEnd}},
                      GoCase{
                          "FullWidthSpelling", {"＃ＧＯ", "t", "skipped", "＃ラベル", "t", "after"}, {"after", kEnd}},
                      GoCase{"TrailingBlankDoesNotMatch",
                             {"＃GO", "target", "after name", "＃ラベル", "target "},
                             {"該当するラベルが見つかりません / target", "after name", kEnd}},
                      GoCase{"BackwardJump",
                             {"＃GO", "second", "＃ラベル", "first", "one", "＃GO", "end", "＃ラベル", "second", "two",
                              "＃GO", "first", "＃ラベル", "end"},
                             {"two", "one", kEnd}}),
    [](const auto& caseInfo) { return caseInfo.param.label; });

TEST(GoTest, OnTheLastLineReadsTheEmptyLineAfterIt) {
  testing_support::GameRun game;
  // The name is read from index 1, the empty line past the only one given, so the detail after " /
  // " is empty.
  game.play({"＃GO"});
  EXPECT_THAT(game.runThroughReports(1), ElementsAre("該当するラベルが見つかりません / "));
}

}  // namespace
