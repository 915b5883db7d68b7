// Choice menu input: the kernel's hit test and keys, then makeChoice.
#include "commands/script/choice_input.h"

#include "commands/engine.h"
#include "commands/script/choice_commands.h"
#include "script/choice_menu.h"

namespace script {
namespace {

// Turns pointer positions and key moves into a selection and passes a selection above 0 to
// makeChoice; 0 or less chooses nothing.
void choose(Engine& engine) {
  // The dispatcher's click wait was set along with the choice, so both waits must end here, or the
  // script would stay held after the choice.
  engine.wait.clickWait = false;
  engine.wait.choiceWait = false;
  makeChoice(engine);
}

}  // namespace

void choiceHover(Engine& engine, int px, int py) {
  const int option = choiceHitTest(engine.choice, px, py);
  if (option > 0) engine.choice.selection = option;
}

void choiceClick(Engine& engine, int px, int py) {
  engine.choice.selection = choiceHitTest(engine.choice, px, py);
  if (engine.choice.selection > 0) choose(engine);
}

void choiceMoveUp(Engine& engine) { moveSelectionUp(engine.choice); }

void choiceMoveDown(Engine& engine) { moveSelectionDown(engine.choice); }

void choiceEnter(Engine& engine) {
  if (engine.choice.selection > 0) choose(engine);
}

}  // namespace script
