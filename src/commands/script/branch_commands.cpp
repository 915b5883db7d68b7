// Branch commands: read the values, pick the marker, jump to it.
#include "commands/script/branch_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "script/choice_blocks.h"
#include "script/keyword_row.h"
#include "vars/variable_table.h"

namespace script {
namespace {

// 99 boundaries divide the numbers into 100 ranges, which use the markers 0 to 99.
constexpr int kMaxBoundaries = 99;
constexpr int kMaxLargestValues = 100;

// Continues after the marker (the tick's advance moves past it), or reports
// it missing.
void jumpToMarker(Engine& engine, int marker, std::string_view checkUtf8) {
  // The search starts from currentLine, so the command must have passed its parameter lines before
  // calling this.
  const int target = findBlockTarget(engine.store, engine.currentLine, markerText(marker), BlockSearch::Marker);
  if (target < 0) {
    reportScriptErrorText(engine, "該当ラベルがありません", checkUtf8);
    return;
  }
  engine.currentLine = target;
}

// Gives nothing when the evaluation fails, and the commands then stop without a jump.
std::optional<int> evaluateLine(Engine& engine, std::string_view line) {
  const std::string text(line);
  return vars::evaluateNumericParameter(engine, text, text);
}

}  // namespace

// The marker is the number of boundaries the value has reached. With boundaries 10, 20 and 30, a
// value of 5 goes to marker 0, 10 to marker 1, 25 to marker 2 and 30 to marker 3.
void branchByRangeCommand(Engine& engine, const KeywordRow& row) {
  const ParameterLine& baseLine = row.lines[0];
  const std::string base(nextParameterLine(engine));
  if (base.empty()) {
    reportScriptErrorText(engine, baseLine.missing, baseLine.missingDetail);
    return;
  }
  if (!vars::hasNameCharacter(base)) {
    reportScriptError(engine, core::sjis(baseLine.wrong), base);
    return;
  }
  const std::optional<int> value = evaluateLine(engine, base);
  if (!value) return;
  if (parameterLineAhead(engine, 1).empty()) {
    reportScriptErrorText(engine, "区間を区切る数がありません", "（パラメータの直後にリターンがあります）");
    return;
  }

  // The lines are gathered before any is evaluated, so a later error leaves currentLine after the
  // whole list. Their texts are kept for the message about the order.
  std::vector<std::string> boundaryLines;
  while (engine.currentLine + 1 < engine.store.lineCount && !parameterLineAhead(engine, 1).empty())
    boundaryLines.emplace_back(nextParameterLine(engine));
  // The empty line after the boundaries is consumed too.
  skipParameterLines(engine, 1);
  if (static_cast<int>(boundaryLines.size()) > kMaxBoundaries) {
    reportScriptErrorText(engine, "＃分岐範囲は１００区間までです", "（区切り数は９９まで）");
    return;
  }
  std::vector<int> boundaries;
  for (const std::string& line : boundaryLines) {
    const std::optional<int> boundary = evaluateLine(engine, line);
    if (!boundary) return;
    boundaries.push_back(*boundary);
  }
  // Equal neighbours are refused too, since the range between them would be empty. Writing index +
  // 1 on the left avoids subtracting from an unsigned size.
  for (std::size_t index = 0; index + 1 < boundaries.size(); ++index) {
    if (boundaries[index] >= boundaries[index + 1]) {
      reportScriptError(engine, core::sjis("範囲の大小関係が間違っています"), boundaryLines[index]);
      return;
    }
  }
  // Stays 0 for a value below the first boundary. As the boundaries ascend, the last one reached
  // gives the marker.
  int marker = 0;
  for (std::size_t index = 0; index < boundaries.size(); ++index)
    if (*value >= boundaries[index]) marker = static_cast<int>(index) + 1;
  jumpToMarker(engine, marker, "＃選択～＃＃＃＃をチェックしてください");
}

// Evaluates the lines one by one and remembers the number of the largest: values 5, 9 and 9 give
// marker 2.
void branchOnLargestCommand(Engine& engine, const KeywordRow&) {
  int count = 0;
  int marker = 1;
  // Empty until the first value, so that a list of only negative numbers works as well.
  std::optional<int> largest;
  while (engine.currentLine + 1 < engine.store.lineCount && !parameterLineAhead(engine, 1).empty()) {
    const std::string_view line = nextParameterLine(engine);
    if (++count > kMaxLargestValues) {
      reportScriptError(engine, core::sjis("＃分岐最大の値は１００個までです"), line);
      return;
    }
    const std::optional<int> value = evaluateLine(engine, line);
    if (!value) return;
    // A tie goes to the lower number.
    if (!largest || *value > *largest) {
      largest = value;
      marker = count;
    }
  }
  // Passes the empty line that ended the list, before the search for the marker.
  skipParameterLines(engine, 1);
  jumpToMarker(engine, marker, "＃分岐最大～＃＃＃＃をチェックしてください");
}

void branchOnTextCommand(Engine& engine, const KeywordRow& row) {
  const ParameterLine& variable = row.lines[0];
  const std::string name(nextParameterLine(engine));
  if (name.empty()) {
    reportScriptErrorText(engine, variable.missing, variable.missingDetail);
    return;
  }
  const int index = vars::findStringVariable(engine.strings, name);
  if (index < 0) {
    reportScriptError(engine, core::sjis(variable.wrong), name);
    return;
  }
  // The text is compared as it stands, without evaluation, so an empty line matches an empty
  // string variable.
  const std::string_view comparison = nextParameterLine(engine);
  const bool equal = engine.strings.values[static_cast<std::size_t>(index)].view() == comparison;
  // Equal texts go to marker 1, different ones to marker 0.
  jumpToMarker(engine, equal ? 1 : 0, "＃分岐文字～＃＃＃＃をチェックしてください");
}

}  // namespace script
