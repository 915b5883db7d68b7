// The flags through which commands hold the scenario (a click, a choice, a
// timer, a transition, a dialog), plus the two that act on the tick itself.
// Each has a row in src/commands/wait_rows.cpp, which the gate, the input
// routing and the state dump walk.
#pragma once

namespace script {

struct WaitState {
  // These hold the dispatcher: while one is set the tick composes frames
  // instead of running lines.
  bool clickWait = false;
  bool choiceWait = false;
  bool backScreenChoiceWait = false;
  bool timerWait = false;
  bool clickPositionWait = false;

  // The error screen is up: no line, no animation, no frame.
  bool errorStop = false;
};

// The scenario waits for a click (a fade or overlap waits for one too).
inline void beginClickWait(WaitState& wait) { wait.clickWait = true; }

// The plain click wait ends (a click, Space while skipping is on, the start
// of a scenario).
inline void endClickWait(WaitState& wait) { wait.clickWait = false; }

// A screen the player must dismiss (the error screen, a sound notice) holds
// the game, animations and frames included, until the next press.
inline void holdForDismissal(WaitState& wait) {
  wait.clickWait = true;
  wait.errorStop = true;
}

// The left click of "＃クリック位置" came.
inline void endClickPositionWait(WaitState& wait) { wait.clickPositionWait = false; }

}  // namespace script
