// Input routing by the wait flags in force when the event arrives, tested in
// a fixed order. Scrolls take their input at the place marked below once
// they exist.
#include "shell/input_handler.h"

#include "commands/engine.h"
#include "commands/script/back_screen_choice.h"
#include "commands/script/choice_input.h"
#include "commands/script/sub_scenario.h"
#include "shell/click_position.h"
#include "shell/screenshot.h"
#include "shell/shutdown.h"
#include "shell/tick_driver.h"

namespace shell {
namespace {

enum class Press { Enter, LeftButton };

// Enter and the left button go to the first wait that applies. Enter does
// not answer a click-position wait or a back-screen choice.
void enterOrLeftButton(Engine& engine, Press press, int x, int y) {
  script::WaitState& wait = engine.wait;
  if (wait.errorStop) {
    wait.errorStop = false;
    wait.clickWait = false;
    return;
  }
  if (wait.clickPositionWait) {
    if (press == Press::LeftButton) clickPositionStore(engine, x, y);
    return;
  }
  if (wait.backgroundScrollClickWait) {
    scrollClickStore(engine, graphics::ScrollLayer::Background);
    return;
  }
  if (wait.characterScrollClickWait) {
    scrollClickStore(engine, graphics::ScrollLayer::Character);
    return;
  }
  if (wait.foregroundScrollClickWait) {
    scrollClickStore(engine, graphics::ScrollLayer::Foreground);
    return;
  }
  if (wait.backScreenChoiceWait) {
    if (press == Press::LeftButton) script::backScreenClick(engine, x, y);
    return;
  }
  if (wait.choiceWait && press == Press::LeftButton) {
    script::choiceClick(engine, x, y);
    return;
  }
  // Without a highlighted option Enter is the ordinary click.
  if (wait.choiceWait && engine.choice.selection > 0) {
    script::choiceEnter(engine);
    return;
  }
  ordinaryClick(engine);
}

// The right click calls the right-click scenario only while the game waits
// for a plain click: not at a choice, a transition or an open text block.
bool rightClickScenarioMayStart(const Engine& engine) {
  const script::WaitState& wait = engine.wait;
  const script::ScenarioCallStack& stack = engine.callStack;
  // fadeActive outlasts a fade-out: the black screen refuses it too.
  const bool transition = engine.transitions.fadeActive || wait.overlapRunning;
  return stack.rightClickScenarioSet && wait.clickWait && !stack.inRightClickScenario && !wait.choiceWait &&
         !wait.backScreenChoiceWait && !transition && !engine.dialogueWindow.active && !engine.textWindow.active;
}

void keyDown(Engine& engine, platform::Key key) {
  switch (key) {
    case platform::Key::Enter: enterOrLeftButton(engine, Press::Enter, engine.shell.mouseX, engine.shell.mouseY); break;
    case platform::Key::Space:
      // Only the click wait: the error screen needs a click or Enter.
      if (engine.dispatcherState.skipEnabled) engine.wait.clickWait = false;
      break;
    case platform::Key::Escape: shutDownGame(engine); break;
    case platform::Key::Control: text::toggleWindowsHidden(engine.textPage); break;
    case platform::Key::Up:
      if (engine.wait.choiceWait) script::choiceMoveUp(engine);
      break;
    case platform::Key::Down:
      if (engine.wait.choiceWait) script::choiceMoveDown(engine);
      break;
    case platform::Key::F1:
      if (!engine.shell.packedMode) engine.shell.debugMapView = !engine.shell.debugMapView;
      break;
    case platform::Key::F12: takeScreenshot(engine); break;
    // Only the message box drawn in the window and the reading aids use these.
    case platform::Key::Left:
    case platform::Key::Right:
    case platform::Key::Tab:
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
  engine.wait.clickWait = false;
  engine.wait.errorStop = false;
  engine.shell.restartPending = false;
  engine.wait.typingPaused = false;
}

void handleInput(Engine& engine, const platform::InputEvent& event) {
  using Type = platform::InputEvent::Type;
  engine.shell.mouseInWindow = true;
  switch (event.type) {
    case Type::CloseRequest: shutDownGame(engine); break;
    case Type::KeyDown: keyDown(engine, event.key); break;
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
    case Type::LeftButtonDown: enterOrLeftButton(engine, Press::LeftButton, event.x, event.y); break;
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
