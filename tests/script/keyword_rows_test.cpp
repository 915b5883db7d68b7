// A keyword table made here: a keyword that begins with "＃文字" reaches its
// own handler when its row stands before the text style, and the checker
// tests its parameter line from the row alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/scenario_check.h"
#include "commands/dispatcher.h"
#include "commands/engine.h"
#include "commands/keyword_table.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/text_commands.h"
#include "core/cp932.h"
#include "support/game_run.h"

namespace {

using script::KeywordRow;
using script::LineKind;
using script::MatchKind;
using script::ParameterLine;

// Tries out a two-row keyword table, both by running it and by checking a scenario against it. The
// dispatcher finds the row for the current line and calls trialCommand, which records its
// parameter here or reports the row's own error text. The checker is given the same table and
// finds the mistakes from the parameter lines the row describes. The values outlive a test, so
// they must be cleared before use.
std::vector<std::string> trialValues;

constexpr ParameterLine kTrialLines[] = {{LineKind::Number, "＃文字試験の数が指定されていません", "数の行"}};

// Reading the parameter also moves the current line onto it. An empty line counts as missing and
// records nothing.
void trialCommand(Engine& engine, const KeywordRow& row) {
  const std::string_view line = script::nextParameterLine(engine);
  if (line.empty()) {
    script::reportScriptErrorText(engine, row.lines[0].missing, row.lines[0].missingDetail);
    return;
  }
  trialValues.emplace_back(line);
}

// The longer keyword must stand first: both rows match by their beginning, so "＃文字" placed above
// would take its lines too.
constexpr KeywordRow kTrialTable[] = {
    {0, "＃文字試験", MatchKind::BeginsWith, trialCommand, kTrialLines},
    {0, "＃文字", MatchKind::BeginsWith, text::textStyleCommand, {}, nullptr, true},
};

TEST(KeywordRows, AKeywordBeginningWithTheTextStyleReachesItsOwnHandler) {
  testing_support::GameRun game;
  ASSERT_TRUE(game.startPlain({"＃文字試験", "12", "＃文字試験", ""}));
  Engine& engine = game.engine();
  const script::CommandDispatcher dispatcher(kTrialTable);
  trialValues.clear();

  // The line is set by hand and dispatched directly, because the game's own loop would use its own
  // table.
  engine.currentLine = 0;
  dispatcher.dispatch(engine);
  EXPECT_EQ(trialValues, std::vector<std::string>{"12"});
  EXPECT_EQ(engine.currentLine, 1);  // its number line taken

  engine.currentLine = 2;
  dispatcher.dispatch(engine);
  // Still one value: the empty parameter was reported, not stored.
  EXPECT_EQ(trialValues.size(), 1u);
  ASSERT_EQ(game.errors().size(), 1u);
  EXPECT_EQ(game.errors()[0], (testing_support::ShownError{"＃文字試験の数が指定されていません", "数の行"}));

  // The game's own table has no such row: the line is a text style.
  const KeywordRow* row = script::CommandDispatcher(dispatchTable()).findRow(core::sjis("＃文字試験"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->handler, text::textStyleCommand);
}

TEST(KeywordRows, TheCheckerTestsTheLinesTheRowNames) {
  testing_support::GameRun game;
  ASSERT_TRUE(game.startPlain({"＃文字試験", "12", "＃文字試験", "３＋", "＃文字試験", ""}));
  authoring::CheckContext context;
  context.keywords = kTrialTable;
  std::vector<authoring::FileReference> references;
  authoring::checkScenario(game.engine().store, "start.txt", context, references);

  std::vector<std::string> found;
  for (const authoring::Finding& finding : context.findings)
    found.push_back(std::to_string(finding.line) + ": " + core::shiftJisToUtf8(finding.message) + ": " +
                    core::shiftJisToUtf8(finding.detail));
  EXPECT_EQ(found, (std::vector<std::string>{"4: ERR:足し算の前後が数ではありません: ３＋",
                                             "6: ＃文字試験の数が指定されていません: 数の行"}));
  // A number line names no file, so nothing is collected as a reference.
  EXPECT_TRUE(references.empty());
}

}  // namespace
