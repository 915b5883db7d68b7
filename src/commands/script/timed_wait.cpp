// "＃時間待ち" and the end of a timed wait.
#include "commands/script/timed_wait.h"

#include <string>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/vars/variable_commands.h"
#include "core/sjis.h"
#include "core/tick_time.h"
#include "script/keyword_row.h"

namespace script {

void timedWaitCommand(Engine& engine, const KeywordRow& row) {
  const std::string line(nextParameterLine(engine));
  if (line.empty()) {
    reportScriptErrorText(engine, row.lines[0].missing, row.lines[0].missingDetail);
    // currentLine already rests on the empty line, so the command has used it up even though no
    // wait starts.
    return;
  }
  const std::optional<int> length = vars::evaluateNumericParameter(engine, line, line);
  if (!length) return;
  engine.timedWait = {engine.platform.tickCount(), *length};
  engine.wait.timerWait = true;
}

void endTimedWaitWhenDue(Engine& engine) {
  if (!engine.wait.timerWait) return;
  // The comparison is strict: with a start of 1000 and a length of 500, tick 1500 still waits and
  // tick 1501 ends it. A length of 0 therefore lasts until the tick count has moved on.
  if (core::signedTicksSince(engine.platform.tickCount(), engine.timedWait.start) > engine.timedWait.length)
    engine.wait.timerWait = false;
}

}  // namespace script
