// The flags through which commands hold the scenario (a click, a choice, a
// timer, a transition, a dialog), plus the two that act on the tick itself.
#pragma once

namespace script {

struct WaitState {
  // These hold the dispatcher: while one is set the tick composes frames
  // instead of running lines.
  bool clickWait = false;
  bool choiceWait = false;
  bool backScreenChoiceWait = false;
  bool timerWait = false;
  bool fadeInRunning = false;
  bool fadeOutRunning = false;
  bool overlapRunning = false;
  bool wipeRunning = false;
  bool textInputOpen = false;
  bool backgroundScrollClickWait = false;
  bool characterScrollClickWait = false;
  bool foregroundScrollClickWait = false;
  bool clickPositionWait = false;
  bool typingActive = false;
  bool typingPaused = false;

  // The error screen is up: no line, no animation, no frame.
  bool errorStop = false;
  // Typed text moves currentLine itself; the tick does not advance it.
  bool typingChain = false;

  bool gatesDispatcher() const {
    return clickWait || choiceWait || backScreenChoiceWait || timerWait || fadeInRunning || fadeOutRunning ||
           overlapRunning || wipeRunning || textInputOpen || backgroundScrollClickWait || characterScrollClickWait ||
           foregroundScrollClickWait || clickPositionWait || typingActive || typingPaused;
  }

  // Every flag with its name, for state dumps and tests.
  template <typename Visitor>
  void forEachFlag(Visitor&& visit) const {
    visit("clickWait", clickWait);
    visit("choiceWait", choiceWait);
    visit("backScreenChoiceWait", backScreenChoiceWait);
    visit("timerWait", timerWait);
    visit("fadeInRunning", fadeInRunning);
    visit("fadeOutRunning", fadeOutRunning);
    visit("overlapRunning", overlapRunning);
    visit("wipeRunning", wipeRunning);
    visit("textInputOpen", textInputOpen);
    visit("backgroundScrollClickWait", backgroundScrollClickWait);
    visit("characterScrollClickWait", characterScrollClickWait);
    visit("foregroundScrollClickWait", foregroundScrollClickWait);
    visit("clickPositionWait", clickPositionWait);
    visit("typingActive", typingActive);
    visit("typingPaused", typingPaused);
    visit("errorStop", errorStop);
    visit("typingChain", typingChain);
  }
};

}  // namespace script
