// The flags through which commands hold the scenario (a click, a choice, a
// timer, a transition, a dialog), plus the two that act on the tick itself.
#pragma once

#include <algorithm>
#include <iterator>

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

  // Any flag that holds the dispatcher is set.
  bool gatesDispatcher() const;

  // Every flag with its name, for state dumps and tests.
  template <typename Visitor>
  void forEachFlag(Visitor&& visit) const;
};

struct WaitFlag {
  const char* name;
  bool WaitState::*flag;
  bool gatesDispatcher;
};

// The one list of wait flags, in the order of state dumps.
inline constexpr WaitFlag kWaitFlags[] = {
    {"clickWait", &WaitState::clickWait, true},
    {"choiceWait", &WaitState::choiceWait, true},
    {"backScreenChoiceWait", &WaitState::backScreenChoiceWait, true},
    {"timerWait", &WaitState::timerWait, true},
    {"fadeInRunning", &WaitState::fadeInRunning, true},
    {"fadeOutRunning", &WaitState::fadeOutRunning, true},
    {"overlapRunning", &WaitState::overlapRunning, true},
    {"wipeRunning", &WaitState::wipeRunning, true},
    {"textInputOpen", &WaitState::textInputOpen, true},
    {"backgroundScrollClickWait", &WaitState::backgroundScrollClickWait, true},
    {"characterScrollClickWait", &WaitState::characterScrollClickWait, true},
    {"foregroundScrollClickWait", &WaitState::foregroundScrollClickWait, true},
    {"clickPositionWait", &WaitState::clickPositionWait, true},
    {"typingActive", &WaitState::typingActive, true},
    {"typingPaused", &WaitState::typingPaused, true},
    {"errorStop", &WaitState::errorStop, false},
    {"typingChain", &WaitState::typingChain, false},
};

inline bool WaitState::gatesDispatcher() const {
  return std::any_of(std::begin(kWaitFlags), std::end(kWaitFlags),
                     [this](const WaitFlag& entry) { return entry.gatesDispatcher && this->*entry.flag; });
}

template <typename Visitor>
void WaitState::forEachFlag(Visitor&& visit) const {
  for (const WaitFlag& entry : kWaitFlags) visit(entry.name, this->*entry.flag);
}

}  // namespace script
