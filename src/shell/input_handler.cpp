// Input routing by the waits in force when the event arrives: a press goes
// through the wait rows in their press order.
#include "shell/input_handler.h"

#include <algorithm>
#include <span>

#include "commands/engine.h"
#include "commands/script/back_screen_choice.h"
#include "commands/script/choice_input.h"
#include "commands/script/error_screen.h"
#include "commands/script/sub_scenario.h"
#include "commands/wait_rows.h"
#include "shell/screenshot.h"
#include "shell/shutdown.h"
#include "shell/tick_driver.h"

namespace shell {
namespace {

// Enter and the left button go to the first held wait, in the press order
// of the wait rows, that takes them; otherwise they are the plain click.
void enterOrLeftButton(Engine& engine, const WaitPress& press) {
  const std::span<const WaitRow> rows = waitRows();
  for (int order = 1;; ++order) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [order](const WaitRow& candidate) { return candidate.pressOrder == order; });
    if (row == rows.end()) break;
    if (row->holds(engine) && row->takePress(engine, press)) return;
  }
  ordinaryClick(engine);
}

// The right click calls the right-click scenario only while the game waits
// for a plain click: not at a choice, a transition or an open text block.
bool rightClickScenarioMayStart(const Engine& engine) {
  const script::WaitState& wait = engine.wait;
  const script::ScenarioCallStack& stack = engine.callStack;
  // fadeActive outlasts a fade-out: the black screen refuses it too.
  const bool transition = engine.transitions.fadeActive || engine.transitions.overlapRunning;
  return stack.rightClickScenarioSet && wait.clickWait && !stack.inRightClickScenario && !wait.choiceWait &&
         !wait.backScreenChoiceWait && !transition && !engine.dialogueWindow.active && !engine.textWindow.active;
}

void keyDown(Engine& engine, platform::Key key) {
  switch (key) {
    case platform::Key::Enter: enterOrLeftButton(engine, {.x = engine.shell.mouseX, .y = engine.shell.mouseY}); break;
    case platform::Key::Space:
      // Only the click wait: the error screen needs a click or Enter.
      if (engine.dispatcherState.skipEnabled) script::endClickWait(engine.wait);
      break;
    case platform::Key::Escape: shutDownGame(engine); break;
    case platform::Key::Control: text::toggleWindowsHidden(engine.textPage); break;
    case platform::Key::Up:
      if (engine.wait.choiceWait) script::choiceMoveUp(engine);
      if (engine.wait.backScreenChoiceWait) script::backScreenStep(engine, script::Direction::Up);
      break;
    case platform::Key::Down:
      if (engine.wait.choiceWait) script::choiceMoveDown(engine);
      if (engine.wait.backScreenChoiceWait) script::backScreenStep(engine, script::Direction::Down);
      break;
    case platform::Key::Left:
      if (engine.wait.backScreenChoiceWait) script::backScreenStep(engine, script::Direction::Left);
      break;
    case platform::Key::Right:
      if (engine.wait.backScreenChoiceWait) script::backScreenStep(engine, script::Direction::Right);
      break;
    case platform::Key::F1:
      if (!engine.shell.packedMode) engine.shell.debugMapView = !engine.shell.debugMapView;
      break;
    case platform::Key::F12: takeScreenshot(engine); break;
    // Only the message box drawn in the window, the reading aids and skip
    // mode use these; F2 is kept for the settings panel.
    case platform::Key::Tab:
    case platform::Key::F2:
    case platform::Key::PageUp:
    case platform::Key::PageDown:
    case platform::Key::A:
    // The player's volume keys are taken before the game's input.
    case platform::Key::F5:
    case platform::Key::F6:
    case platform::Key::F7:
    case platform::Key::F8:
    case platform::Key::F9:
    case platform::Key::F10: break;
  }
}

}  // namespace

void ordinaryClick(Engine& engine) {
  script::endClickWait(engine.wait);
  script::dismissErrorScreen(engine);
  engine.shell.restartPending = false;
  text::Typewriter& typewriter = engine.typewriter;
  if (engine.settingsPanel.choices.clickFinishesTyping && typewriter.typingActive && !typewriter.typingPaused)
    typewriter.finishingPage = true;
  text::endTypingPause(typewriter);
}

void handleInput(Engine& engine, const platform::InputEvent& event) {
  using Type = platform::InputEvent::Type;
  engine.shell.mouseInWindow = true;
  switch (event.type) {
    case Type::CloseRequest: shutDownGame(engine); break;
    case Type::KeyDown: keyDown(engine, event.key); break;
    // Only skip mode uses a release.
    case Type::KeyUp: break;
    // Only the open text field uses text.
    case Type::TextInput:
    case Type::TextBackspace: break;
    // The game has no use for the wheel; the reading aids take it first.
    case Type::MouseWheel: break;
    case Type::MouseMove:
      engine.shell.mouseX = event.x;
      engine.shell.mouseY = event.y;
      if (engine.wait.backScreenChoiceWait)
        script::backScreenHover(engine, event.x, event.y);
      else if (engine.wait.choiceWait)
        script::choiceHover(engine, event.x, event.y);
      break;
    case Type::LeftButtonDown: enterOrLeftButton(engine, {.leftButton = true, .x = event.x, .y = event.y}); break;
    case Type::RightButtonDown:
      if (rightClickScenarioMayStart(engine)) {
        script::callSubScenario(engine, script::CallMode::RightClick);
        actOnRequests(engine);
      }
      break;
    case Type::MouseLeft: engine.shell.mouseInWindow = false; break;
  }
}

}  // namespace shell
