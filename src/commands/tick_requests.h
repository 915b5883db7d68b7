// What a scenario line asks of the tick that runs it. Commands set these
// instead of composing frames or ending the game themselves; the tick acts
// on them as soon as the line is done, before it moves on.
#pragma once

namespace script {
struct KeywordRow;
}

namespace commands {

struct TickRequests {
  // The whole frame composed and shown, as the line left it.
  bool presentFrame = false;
  // "＃マシンチェック": frames composed and timed, their average handed back
  // to the second half of the command of this row.
  const script::KeywordRow* timeFramesFor = nullptr;
  // The game shut down; nothing more of the scenario runs.
  bool endGame = false;
};

}  // namespace commands
