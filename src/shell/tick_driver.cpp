// The tick: balance check, polls, then either one scenario line or, while
// the scenario waits, the animation clock and one composed frame.
#include "shell/tick_driver.h"

#include "core/cp932.h"
#include "core/tick_time.h"
#include "engine.h"
#include "graphics/frame_composer.h"
#include "script/back_screen_choice.h"
#include "script/choice_commands.h"
#include "script/error_screen.h"
#include "script/scenario_loader.h"
#include "script/sub_scenario.h"
#include "script/timed_wait.h"
#include "shell/restart.h"

namespace shell {
namespace {

// The last line index the store may reach; the bound is one past the 4500
// lines a file may hold plus its closing empty lines.
constexpr int kLastLineIndex = 4509;

void endOfScenario(Engine& engine) {
  int& depth = engine.callStack.depth;
  if (depth < 0) {
    script::reportScriptErrorText(engine, "シナリオＮＯがマイナスになりました", "予期しないエラーです");
    depth = 0;
    engine.currentLine = 0;
  } else if (depth == 0) {
    script::reportScriptErrorText(engine, "シナリオが終了しました。", "始めから実行します。");
    engine.currentLine = 0;
    engine.shell.restartPending = true;
    restartStartScenario(engine);
  } else {
    script::returnFromSubScenario(engine);
  }
}

void runOneLine(Engine& engine) {
  engine.shell.balanceCheckFailed = false;
  // -1 only on the first pass after a right-click scenario call.
  if (engine.currentLine != -1) engine.dispatcher.dispatch(engine);
  if (engine.shell.shutDown) return;
  if (!engine.wait.typingChain) engine.currentLine += 1;
  if (engine.currentLine > kLastLineIndex) {
    script::reportScriptErrorText(engine, "シナリオが４５００行を超えました", "予期しないエラーです");
    engine.currentLine = 0;
  } else if (engine.currentLine < 0) {
    script::reportScriptErrorText(engine, "シナリオがマイナスになりました", "予期しないエラーです");
    engine.currentLine = 0;
  }
  if (engine.currentLine < engine.store.lineCount) return;
  endOfScenario(engine);
}

// The animation clock of held passes: one step at most per pass, taken when
// more than animationInterval has passed, with no catching up.
void runAnimationClock(Engine& engine) {
  const std::uint32_t now = engine.platform.tickCount();
  if (core::ticksSince(now, engine.shell.lastAnimationTick) <=
      static_cast<std::uint32_t>(engine.shell.animationInterval))
    return;
  // The animation timer step (animations, scrolls, transitions, typed text)
  // is called here.
  engine.shell.lastAnimationTick = now;
}

}  // namespace

void tickDriver(Engine& engine) {
  if (engine.shell.shutDown) return;
  if (engine.currentLine == 0) {
    engine.wait.clickWait = false;
    if (!engine.shell.balanceCheckFailed && !engine.shell.restartPending) script::runBalanceCheck(engine);
  }
  // The time limit runs on while an error screen is up.
  script::checkChoiceTimeLimit(engine);
  engine.platform.setCursorVisible(true);
  if (engine.wait.errorStop) return;
  if (!engine.wait.gatesDispatcher()) {
    runOneLine(engine);
  } else {
    runAnimationClock(engine);
    // F1 in plain mode shows the back-screen colour map instead of the game.
    if (engine.shell.debugMapView)
      script::presentChoiceMap(engine);
    else
      graphics::composeFrame(engine, graphics::Present::Yes);
    script::endTimedWaitWhenDue(engine);
  }
}

}  // namespace shell
