// The parts of a command check that need no checker.
#include "script/command_check.h"

#include "core/cp932.h"
#include "core/sjis.h"

namespace script {

bool CommandCheck::onlyValuesDecide(std::string_view error) {
  for (const char* text : {"０で割っています", "０では剰余できません", "絶対値が１千万を超しました"})
    if (core::containsBytes(error, core::sjis(text))) return true;
  return false;
}

void CommandCheck::reportMissing(const ParameterLine& line) {
  report(lineIndex(), line.missing, core::sjis(line.missingDetail), {});
}

bool CommandCheck::takeAll(LineShape lines) {
  for (const ParameterLine& line : lines)
    if (!take(line)) return false;
  return true;
}

bool CommandCheck::commandSays(const char* wordUtf8) const {
  return core::findText(commandText(), core::sjis(wordUtf8)).has_value();
}

void checkUnlessOff(CommandCheck& check, const KeywordRow& row) {
  if (!check.commandSays("オフ")) check.takeAll(row.lines);
}

}  // namespace script
