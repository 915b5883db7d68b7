// Input routing by the wait flags in force when the event arrives. Choices,
// scrolls, click positions and the right-click scenario join as they arrive.
#include "shell/input_handler.h"

#include "engine.h"
#include "shell/shutdown.h"

namespace shell {
namespace {

void ordinaryClick(Engine& engine) {
  engine.wait.clickWait = false;
  engine.wait.errorStop = false;
  engine.shell.restartPending = false;
  engine.wait.typingPaused = false;
}

// Left button and Enter both dismiss the error screen first.
void leftClickOrEnter(Engine& engine) {
  if (engine.wait.errorStop) {
    engine.wait.errorStop = false;
    engine.wait.clickWait = false;
    return;
  }
  ordinaryClick(engine);
}

void keyDown(Engine& engine, platform::Key key) {
  switch (key) {
    case platform::Key::Enter: leftClickOrEnter(engine); break;
    case platform::Key::Space:
      // Only the click wait: the error screen needs a click or Enter.
      if (engine.dispatcherState.skipEnabled) engine.wait.clickWait = false;
      break;
    case platform::Key::Escape: shutDownGame(engine); break;
    case platform::Key::F1:
      if (!engine.shell.packedMode) engine.shell.debugMapView = !engine.shell.debugMapView;
      break;
    case platform::Key::Control:
    case platform::Key::Up:
    case platform::Key::Down: break;
  }
}

}  // namespace

void handleInput(Engine& engine, const platform::InputEvent& event) {
  using Type = platform::InputEvent::Type;
  switch (event.type) {
    case Type::CloseRequest: shutDownGame(engine); break;
    case Type::KeyDown: keyDown(engine, event.key); break;
    // Only the open text field uses text.
    case Type::TextInput:
    case Type::TextBackspace: break;
    case Type::MouseMove:
      engine.shell.mouseX = event.x;
      engine.shell.mouseY = event.y;
      break;
    case Type::LeftButtonDown: leftClickOrEnter(engine); break;
    case Type::RightButtonDown:
    case Type::MouseLeft: break;
  }
}

}  // namespace shell
