// The wait rows, in the order of state dumps, and the gate they make.
#include "commands/wait_rows.h"

#include <algorithm>
#include <iterator>

#include "commands/engine.h"
#include "commands/script/back_screen_choice.h"
#include "commands/script/choice_input.h"
#include "commands/script/click_position.h"
#include "commands/script/error_screen.h"

namespace {

using graphics::ScrollLayer;
using graphics::TransitionState;
using script::WaitState;
using text::Typewriter;

// A wait that is one flag of its owner's state.
template <auto owner, auto flag>
bool flagOf(const Engine& engine) {
  return engine.*owner.*flag;
}

template <ScrollLayer layer>
bool scrollAwaitsClick(const Engine& engine) {
  return engine.layers.scroll(layer).clickWait;
}

bool always(const Engine&) { return true; }

// The typed text that stopped at a full page waits for the click too.
bool typingPausedAtPage(const Engine& engine) { return engine.typewriter.typingPaused; }

bool errorScreenPress(Engine& engine, const WaitPress&) {
  script::dismissErrorScreen(engine);
  return true;
}

// Enter does not answer a click-position wait; it is spent all the same.
bool clickPositionPress(Engine& engine, const WaitPress& press) {
  if (press.leftButton) script::clickPositionStore(engine, press.x, press.y);
  return true;
}

template <ScrollLayer layer>
bool scrollPress(Engine& engine, const WaitPress&) {
  script::scrollClickStore(engine, layer);
  return true;
}

// Enter clicks where the pointer is, where the arrow keys and the controller
// put it; outside every area it is spent.
bool backScreenChoicePress(Engine& engine, const WaitPress& press) {
  script::backScreenClick(engine, press.x, press.y);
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

constexpr WaitRow kWaitRows[] = {
    {.name = "clickWait",
     .holds = flagOf<&Engine::wait, &WaitState::clickWait>,
     .gatesDispatcher = true,
     .showsPage = always,
     .awaitsPlainClick = flagOf<&Engine::wait, &WaitState::clickWait>},
    {.name = "choiceWait",
     .holds = flagOf<&Engine::wait, &WaitState::choiceWait>,
     .gatesDispatcher = true,
     .showsPage = always,
     .pressOrder = 7,
     .takePress = choicePress},
    {.name = "backScreenChoiceWait",
     .holds = flagOf<&Engine::wait, &WaitState::backScreenChoiceWait>,
     .gatesDispatcher = true,
     .showsPage = always,
     .pressOrder = 6,
     .takePress = backScreenChoicePress},
    {.name = "timerWait",
     .holds = flagOf<&Engine::wait, &WaitState::timerWait>,
     .gatesDispatcher = true,
     .showsPage = always},
    {.name = "fadeInRunning",
     .holds = flagOf<&Engine::transitions, &TransitionState::fadeInRunning>,
     .gatesDispatcher = true},
    {.name = "fadeOutRunning",
     .holds = flagOf<&Engine::transitions, &TransitionState::fadeOutRunning>,
     .gatesDispatcher = true},
    {.name = "overlapRunning",
     .holds = flagOf<&Engine::transitions, &TransitionState::overlapRunning>,
     .gatesDispatcher = true},
    {.name = "wipeRunning",
     .holds = flagOf<&Engine::transitions, &TransitionState::wipeRunning>,
     .gatesDispatcher = true},
    // The open field takes the keyboard before the input routing sees it.
    {.name = "textInputOpen",
     .holds = flagOf<&Engine::textInput, &vars::TextInputState::textInputOpen>,
     .gatesDispatcher = true,
     .showsPage = always},
    {.name = "backgroundScrollClickWait",
     .holds = scrollAwaitsClick<ScrollLayer::Background>,
     .gatesDispatcher = true,
     .showsPage = always,
     .pressOrder = 3,
     .takePress = scrollPress<ScrollLayer::Background>},
    {.name = "characterScrollClickWait",
     .holds = scrollAwaitsClick<ScrollLayer::Character>,
     .gatesDispatcher = true,
     .showsPage = always,
     .pressOrder = 4,
     .takePress = scrollPress<ScrollLayer::Character>},
    {.name = "foregroundScrollClickWait",
     .holds = scrollAwaitsClick<ScrollLayer::Foreground>,
     .gatesDispatcher = true,
     .showsPage = always,
     .pressOrder = 5,
     .takePress = scrollPress<ScrollLayer::Foreground>},
    {.name = "clickPositionWait",
     .holds = flagOf<&Engine::wait, &WaitState::clickPositionWait>,
     .gatesDispatcher = true,
     .showsPage = always,
     .pressOrder = 2,
     .takePress = clickPositionPress},
    {.name = "typingActive",
     .holds = flagOf<&Engine::typewriter, &Typewriter::typingActive>,
     .gatesDispatcher = true,
     .showsPage = typingPausedAtPage,
     .awaitsPlainClick = typingPausedAtPage},
    {.name = "typingPaused",
     .holds = flagOf<&Engine::typewriter, &Typewriter::typingPaused>,
     .gatesDispatcher = true,
     .showsPage = always,
     .awaitsPlainClick = flagOf<&Engine::typewriter, &Typewriter::typingPaused>},
    // The error screen holds the tick itself; the first press ends it.
    {.name = "errorStop",
     .holds = flagOf<&Engine::wait, &WaitState::errorStop>,
     .pressOrder = 1,
     .takePress = errorScreenPress},
    // Typed text moves currentLine itself; the tick does not advance it.
    {.name = "typingChain", .holds = flagOf<&Engine::typewriter, &Typewriter::typingChain>},
};

}  // namespace

std::span<const WaitRow> waitRows() { return kWaitRows; }

bool scenarioHeld(const Engine& engine) {
  return std::any_of(std::begin(kWaitRows), std::end(kWaitRows),
                     [&engine](const WaitRow& row) { return row.gatesDispatcher && row.holds(engine); });
}
