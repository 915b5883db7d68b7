// "＃時間待ち": a wait that ends by time alone, checked by the tick.
#pragma once

#include "script/timed_wait_state.h"

class Engine;

namespace script {

struct KeywordRow;

// The length line after the command is an expression; an empty or failing
// line is reported and no wait starts.
void timedWaitCommand(Engine& engine, const KeywordRow& row);

// Clears timerWait once more than the length has passed since the start,
// as a signed tick difference (a negative length ends at once).
void endTimedWaitWhenDue(Engine& engine);

}  // namespace script
