// Commands the dispatcher carries out itself.
#include "commands/script/dispatcher_commands.h"

#include "core/cp932.h"
#include "core/sjis.h"
#include "commands/engine.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/variable_display_commands.h"
#include "commands/vars/variable_commands.h"

namespace script {

void labelCommand(Engine& engine) { skipParameterLines(engine, 1); }

void blockEndInSequenceCommand(Engine&) {}

void clickPositionCommand(Engine& engine) { engine.wait.clickPositionWait = true; }

void skipCommand(Engine& engine) {
  engine.dispatcherState.skipEnabled = !core::beginsWith(commandLine(engine), core::sjis("＃スキップオフ"));
}

void errorReportsCommand(Engine& engine) {
  engine.dispatcherState.errorReportsOff = core::beginsWith(commandLine(engine), core::sjis("＃エラーオフ"));
}

void testCommand(Engine&) {}

void endGameCommand(Engine& engine) { engine.requests.endGame = true; }

void assignmentCommand(Engine& engine) {
  vars::assignLine(engine);
  text::markVariableDisplayDirtyIfShown(engine.variableDisplay);
}

void randomNumberCommand(Engine& engine) {
  vars::randomCommand(engine);
  text::renderVariableDisplayIfShown(engine);
}

void reshuffleCommand(Engine& engine) {
  vars::reDealCommand(engine);
  text::renderVariableDisplayIfShown(engine);
}

}  // namespace script
