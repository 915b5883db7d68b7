// The parts of a command check that need no checker.
#include "script/command_check.h"

#include "core/cp932.h"
#include "core/sjis.h"
#include "vars/expression.h"

namespace script {

// Supplies the shared steps of a command check on top of the checker's virtual calls. An error
// counts as decided by values when it contains one of three messages, compared as Shift_JIS bytes.
bool CommandCheck::onlyValuesDecide(std::string_view error) {
  for (const char* text : {"０で割っています", "０では剰余できません", "絶対値が１千万を超しました"})
    if (core::containsBytes(error, core::sjis(text))) return true;
  return false;
}

void CommandCheck::reportMissing(const ParameterLine& line) {
  report(lineIndex(), line.missing, core::sjis(line.missingDetail), {});
}

bool CommandCheck::takeAll(LineShape lines) {
  // Stops at the first line reported missing, so the lines after it stay untaken.
  for (const ParameterLine& line : lines)
    if (!take(line)) return false;
  return true;
}

void CommandCheck::takeOptional(LineShape lines, const char* commandUtf8) {
  const std::string_view first = ahead(1);
  if (first.empty()) return;
  if (!first.starts_with("#") && !first.starts_with(core::sjis("＃"))) {
    takeAll(lines);
    return;
  }
  next();
  const vars::Evaluation value = vars::substituteAndEvaluate(first, numericVariables());
  reportSjis(lineIndex(), value.failed() ? value.error : core::sjis("シナリオ上のミスです。"), first,
             std::string(commandUtf8) + " reads this command line as a number: put an empty line after its lines");
  // Counting starts at 1 because next() already took the first line: for three lines at most two
  // more are taken, and an empty line ends it sooner and stays untaken.
  for (std::size_t taken = 1; taken < lines.size() && !ahead(1).empty(); ++taken) next();
  passOverFollowingLines();
}

bool CommandCheck::commandSays(const char* wordUtf8) const {
  return core::findText(commandText(), core::sjis(wordUtf8)).has_value();
}

void checkUnlessOff(CommandCheck& check, const KeywordRow& row) {
  if (!check.commandSays("オフ")) check.takeAll(row.lines);
}

}  // namespace script
