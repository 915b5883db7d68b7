// The wait rows, in the order of state dumps, and the gate they make.
#include "wait_rows.h"

#include <algorithm>
#include <iterator>

#include "engine.h"
#include "script/back_screen_choice.h"
#include "script/choice_input.h"
#include "script/error_screen.h"
#include "shell/click_position.h"

namespace {

// A wait that is one flag of its owner's state.
template <auto owner, auto flag>
bool flagOf(const Engine& engine) {
  return engine.*owner.*flag;
}

template <graphics::ScrollLayer layer>
bool scrollAwaitsClick(const Engine& engine) {
  return engine.layers.scroll(layer).clickWait;
}

// The typed text that stopped at a full page waits for the click too.
bool typingPausedAtPage(const Engine& engine) { return engine.typewriter.typingPaused; }

bool errorScreenPress(Engine& engine, const WaitPress&) {
  script::dismissErrorScreen(engine);
  return true;
}

// Enter does not answer a click-position wait or a back-screen choice; it
// is spent all the same.
bool clickPositionPress(Engine& engine, const WaitPress& press) {
  if (press.leftButton) shell::clickPositionStore(engine, press.x, press.y);
  return true;
}

template <graphics::ScrollLayer layer>
bool scrollPress(Engine& engine, const WaitPress&) {
  shell::scrollClickStore(engine, layer);
  return true;
}

bool backScreenChoicePress(Engine& engine, const WaitPress& press) {
  if (press.leftButton) script::backScreenClick(engine, press.x, press.y);
  return true;
}

// Without a highlighted option Enter is the plain click.
bool choicePress(Engine& engine, const WaitPress& press) {
  if (press.leftButton) {
    script::choiceClick(engine, press.x, press.y);
    return true;
  }
  if (engine.choice.selection <= 0) return false;
  script::choiceEnter(engine);
  return true;
}

using graphics::TransitionState;
using script::WaitState;
using text::Typewriter;

constexpr WaitRow kWaitRows[] = {
    {"clickWait", flagOf<&Engine::wait, &WaitState::clickWait>, true, flagOf<&Engine::wait, &WaitState::clickWait>, 0,
     nullptr},
    {"choiceWait", flagOf<&Engine::wait, &WaitState::choiceWait>, true, nullptr, 7, choicePress},
    {"backScreenChoiceWait", flagOf<&Engine::wait, &WaitState::backScreenChoiceWait>, true, nullptr, 6,
     backScreenChoicePress},
    {"timerWait", flagOf<&Engine::wait, &WaitState::timerWait>, true, nullptr, 0, nullptr},
    {"fadeInRunning", flagOf<&Engine::transitions, &TransitionState::fadeInRunning>, true, nullptr, 0, nullptr},
    {"fadeOutRunning", flagOf<&Engine::transitions, &TransitionState::fadeOutRunning>, true, nullptr, 0, nullptr},
    {"overlapRunning", flagOf<&Engine::transitions, &TransitionState::overlapRunning>, true, nullptr, 0, nullptr},
    {"wipeRunning", flagOf<&Engine::transitions, &TransitionState::wipeRunning>, true, nullptr, 0, nullptr},
    {"textInputOpen", flagOf<&Engine::textInput, &vars::TextInputState::textInputOpen>, true, nullptr, 0, nullptr},
    {"backgroundScrollClickWait", scrollAwaitsClick<graphics::ScrollLayer::Background>, true, nullptr, 3,
     scrollPress<graphics::ScrollLayer::Background>},
    {"characterScrollClickWait", scrollAwaitsClick<graphics::ScrollLayer::Character>, true, nullptr, 4,
     scrollPress<graphics::ScrollLayer::Character>},
    {"foregroundScrollClickWait", scrollAwaitsClick<graphics::ScrollLayer::Foreground>, true, nullptr, 5,
     scrollPress<graphics::ScrollLayer::Foreground>},
    {"clickPositionWait", flagOf<&Engine::wait, &WaitState::clickPositionWait>, true, nullptr, 2, clickPositionPress},
    {"typingActive", flagOf<&Engine::typewriter, &Typewriter::typingActive>, true, typingPausedAtPage, 0, nullptr},
    {"typingPaused", flagOf<&Engine::typewriter, &Typewriter::typingPaused>, true,
     flagOf<&Engine::typewriter, &Typewriter::typingPaused>, 0, nullptr},
    // The error screen holds the tick itself; the first press ends it.
    {"errorStop", flagOf<&Engine::wait, &WaitState::errorStop>, false, nullptr, 1, errorScreenPress},
    // Typed text moves currentLine itself; the tick does not advance it.
    {"typingChain", flagOf<&Engine::typewriter, &Typewriter::typingChain>, false, nullptr, 0, nullptr},
};

}  // namespace

std::span<const WaitRow> waitRows() { return kWaitRows; }

bool scenarioHeld(const Engine& engine) {
  return std::any_of(std::begin(kWaitRows), std::end(kWaitRows),
                     [&engine](const WaitRow& row) { return row.gatesDispatcher && row.holds(engine); });
}
