// Commands the dispatcher carries out itself.
#include "commands/script/dispatcher_commands.h"

#include "commands/engine.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/variable_display_commands.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"

namespace script {

// Small handlers with one common signature, so that each can stand in a keyword row. Several only
// set a flag that other code acts on later, and some do nothing. Those that change variables do so
// first and refresh the variable display afterwards, either by marking it dirty or by rendering it
// at once.
void labelCommand(Engine& engine, const KeywordRow& row) {
  skipParameterLines(engine, static_cast<int>(row.lines.size()));
}

void blockEndInSequenceCommand(Engine&, const KeywordRow&) {}

// Only the wait is armed here; the two name lines are read by clickPositionStore when the click
// comes.
void clickPositionCommand(Engine& engine, const KeywordRow&) { engine.wait.clickPositionWait = true; }

void skipCommand(Engine& engine, const KeywordRow&) {
  // Only the off form is tested, so any other line that reaches this handler turns skipping on.
  engine.dispatcherState.skipEnabled = !core::beginsWith(commandLine(engine), core::sjis("＃スキップオフ"));
}

void errorReportsCommand(Engine& engine, const KeywordRow&) {
  // The flag has the opposite sense to the command: true silences reportScriptError.
  engine.dispatcherState.errorReportsOff = core::beginsWith(commandLine(engine), core::sjis("＃エラーオフ"));
}

void commentCommand(Engine&, const KeywordRow&) {}

void endGameCommand(Engine& engine, const KeywordRow&) { engine.requests.endGame = true; }

void testCommand(Engine&, const KeywordRow&) {}

void assignmentCommand(Engine& engine, const KeywordRow&) {
  vars::assignLine(engine);
  text::markVariableDisplayDirtyIfShown(engine.variableDisplay);
}

void randomNumberCommand(Engine& engine, const KeywordRow& row) {
  vars::randomCommand(engine, row.lines);
  text::renderVariableDisplayIfShown(engine);
}

void stringAssignmentCommand(Engine& engine, const KeywordRow& row) {
  vars::assignStringCommand(engine, row);
  text::markVariableDisplayDirty(engine.variableDisplay);
}

void reshuffleCommand(Engine& engine, const KeywordRow& row) {
  // The row must describe at least one parameter line, since the first is taken without a check.
  vars::reDealCommand(engine, row.lines[0]);
  text::renderVariableDisplayIfShown(engine);
}

}  // namespace script
