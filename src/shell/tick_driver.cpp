// The tick: balance check, polls, then either one scenario line or, while
// the scenario waits, the animation clock and the held frame.
#include "shell/tick_driver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "commands/engine.h"
#include "commands/graphics/animation_step.h"
#include "commands/graphics/movie_player.h"
#include "commands/script/back_screen_choice.h"
#include "commands/script/choice_commands.h"
#include "commands/script/error_screen.h"
#include "commands/script/scenario_loader.h"
#include "commands/script/sub_scenario.h"
#include "commands/script/timed_wait.h"
#include "commands/sound/sound_poll.h"
#include "commands/text/text_line_commands.h"
#include "commands/tick_requests.h"
#include "commands/vars/variable_commands.h"
#include "commands/wait_rows.h"
#include "core/cp932.h"
#include "core/tick_time.h"
#include "graphics/click_mark.h"
#include "graphics/display.h"
#include "graphics/pseudo_cursor.h"
#include "shell/frame.h"
#include "shell/notices.h"
#include "shell/player_volume.h"
#include "shell/reading_aids.h"
#include "shell/restart.h"
#include "shell/shutdown.h"
#include "shell/skip_mode.h"
#include "shell/window_memory.h"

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
  // Before the advance, whose reports would cover the line's frame.
  actOnRequests(engine);
  if (engine.shell.shutDown) return;
  if (!engine.typewriter.typingChain) engine.currentLine += 1;
  if (engine.currentLine > kLastLineIndex) {
    script::reportScriptErrorText(engine, "シナリオが４５００行を超えました", "予期しないエラーです");
    engine.currentLine = 0;
  } else if (engine.currentLine < 0) {
    script::reportScriptErrorText(engine, "シナリオがマイナスになりました", "予期しないエラーです");
    engine.currentLine = 0;
  }
  if (engine.currentLine < engine.store.lineCount) return;
  endOfScenario(engine);
  // A return into a file too large to hold ends the game.
  actOnRequests(engine);
}

// The click mark shows while the game waits for a click.
void updateClickMark(Engine& engine) {
  const script::WaitState& wait = engine.wait;
  graphics::ClickMark& mark = engine.clickMark;
  const bool wasVisible = mark.visible;
  const std::array<graphics::LayerScroll, graphics::kScrollLayerCount>& scrolls = engine.layers.scrolls;
  const bool scrollClickWait =
      std::any_of(scrolls.begin(), scrolls.end(), [](const graphics::LayerScroll& scroll) { return scroll.clickWait; });
  mark.updateVisibility({.clickWait = wait.clickWait,
                         .backScreenChoiceWait = wait.backScreenChoiceWait,
                         .choiceWait = wait.choiceWait,
                         .timerWait = wait.timerWait,
                         .fadeInRunning = engine.transitions.fadeInRunning,
                         .fadeOutRunning = engine.transitions.fadeOutRunning,
                         .overlapRunning = engine.transitions.overlapRunning,
                         .scrollClickWait = scrollClickWait,
                         .clickPositionWait = wait.clickPositionWait});
  if (mark.visible != wasVisible) graphics::markFrameChanged(engine.display);
}

// The animation clock of held passes: one step at most per pass, taken when
// more than animationInterval has passed, with no catching up.
void runAnimationClock(Engine& engine) {
  const std::uint32_t now = engine.platform.tickCount();
  if (core::ticksSince(now, engine.shell.lastAnimationTick) <=
      static_cast<std::uint32_t>(engine.shell.animationInterval))
    return;
  engine.shell.lastAnimationTick = now;
  // Typed text first, then the pictures: animations, cycles, scrolls and
  // the running transition.
  if (engine.typewriter.typingActive && !engine.typewriter.typingPaused) text::typewriterStep(engine);
  if (graphics::animationStep(engine) == graphics::TransitionStep::Ended) script::endClickWait(engine.wait);
  // Whatever the step moves shows in the frame of this pass.
  graphics::markFrameChanged(engine.display);
}

// The longest single sleep of a held pass: the tick's own polls still run
// twenty times a second.
constexpr std::int64_t kLongestIdleSleep = 50;

// More characters than any line holds: a runaway line still ends the loop.
constexpr int kMostTypingSteps = 4096;

// A click asked for the rest of the page: each typed line is shown whole
// until the game holds at anything but typing.
void finishTypedPage(Engine& engine, bool lineRan) {
  text::Typewriter& typewriter = engine.typewriter;
  if (!typewriter.finishingPage) return;
  if (typewriter.typingActive && !typewriter.typingPaused)
    typeRestOfLine(engine);
  else if (!lineRan)
    typewriter.finishingPage = false;
}

}  // namespace

void typeRestOfLine(Engine& engine) {
  text::Typewriter& typewriter = engine.typewriter;
  for (int step = 0; step < kMostTypingSteps && typewriter.typingActive && !typewriter.typingPaused; ++step)
    text::typewriterStep(engine);
}

void actOnRequests(Engine& engine) {
  const commands::TickRequests requests = std::exchange(engine.requests, {});
  if (requests.presentFrame) composeFrame(engine, Present::Yes);
  if (requests.timeFramesFor)
    vars::machineCheckStore(engine, *requests.timeFramesFor, averageFrameMilliseconds(engine));
  if (requests.endGame) shutDownGame(engine);
}

std::uint32_t idleMilliseconds(const Engine& engine) {
  const script::WaitState& wait = engine.wait;
  if (engine.shell.shutDown) return 0;
  // A movie wakes the loop for its next picture.
  if (const std::optional<std::uint32_t> due = graphics::movieDueMilliseconds(engine))
    return static_cast<std::uint32_t>(std::min<std::int64_t>(*due, kLongestIdleSleep));
  // The error screen and the open settings panel have no timers: only the
  // player ends them.
  if (wait.errorStop || (engine.settingsPanel.open && !engine.display.frameChanged)) return kLongestIdleSleep;
  // Lines run one per pass, and a changed frame is composed at once.
  if (!scenarioHeld(engine) || engine.display.frameChanged) return 0;
  const std::uint32_t now = engine.platform.tickCount();
  // The animation step falls due once more than animationInterval has passed.
  const std::int64_t interval = static_cast<std::uint32_t>(engine.shell.animationInterval);
  std::int64_t sleep = interval + 1 - core::ticksSince(now, engine.shell.lastAnimationTick);
  // A choice's time limit runs out once more than its length has passed.
  const script::ChoiceMenu& choice = engine.choice;
  if (choice.timeLimitArmed)
    sleep = std::min<std::int64_t>(
        sleep, std::int64_t{choice.timeLimit} + 1 - std::int64_t{core::ticksSince(now, choice.timeLimitStart)});
  // A timed wait ends once more than its length has passed.
  if (wait.timerWait)
    sleep = std::min<std::int64_t>(
        sleep, std::int64_t{engine.timedWait.length} + 1 - core::signedTicksSince(now, engine.timedWait.start));
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(sleep, 0, kLongestIdleSleep));
}

void tickDriver(Engine& engine) {
  if (engine.shell.shutDown) return;
  if (engine.currentLine == 0) {
    script::endClickWait(engine.wait);
    if (!engine.shell.balanceCheckFailed && !engine.shell.restartPending && !script::runBalanceCheck(engine))
      engine.shell.balanceCheckFailed = true;
  }
  // The open settings panel holds the game: no line, no clock, no wait ends;
  // the sounds play on.
  if (engine.settingsPanel.open) {
    sound::pollSound(engine);
    noticesStep(engine);
    composeHeldFrame(engine);
    return;
  }
  // Nothing else runs while a movie plays: no line, no poll, no frame.
  if (engine.movie.moviePlaying) {
    graphics::showMovieFrame(engine);
    return;
  }
  // The time limit runs on while an error screen is up.
  script::checkChoiceTimeLimit(engine);
  // Sounds are polled even while the error screen holds the game.
  sound::pollSound(engine);
  windowMemoryStep(engine);
  updateClickMark(engine);
  noticesStep(engine);
  engine.platform.setCursorVisible(!graphics::systemCursorHidden(engine.pseudoCursor, engine.shell.mouseInWindow));
  if (engine.wait.errorStop) {
    skipModeStep(engine, false);
    return;
  }
  const bool lineRan = !scenarioHeld(engine);
  if (lineRan) {
    runOneLine(engine);
    // Any line may change what the frame shows.
    graphics::markFrameChanged(engine.display);
  } else {
    runAnimationClock(engine);
    readingAidsStep(engine);
    playerVolumeStep(engine);
    // F1 in plain mode shows the back-screen colour map instead of the game.
    if (engine.shell.debugMapView)
      script::presentChoiceMap(engine);
    else
      composeHeldFrame(engine);
    script::endTimedWaitWhenDue(engine);
  }
  finishTypedPage(engine, lineRan);
  noteShownPage(engine);
  skipModeStep(engine, lineRan);
}

}  // namespace shell
