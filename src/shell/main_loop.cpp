// Main loop.
#include "shell/main_loop.h"

#include "engine.h"
#include "graphics/display_control.h"
#include "shell/input_handler.h"
#include "shell/tick_driver.h"
#include "text/font_folder.h"
#include "text/variable_display.h"
#include "vars/text_input.h"

namespace shell {

bool runMainLoopPass(Engine& engine) {
  if (engine.shell.quit) return false;
  platform::InputEvent event;
  if (engine.platform.pollEvent(event)) {
    // An open text field takes the keyboard first; its confirmation may
    // change what the variable display shows.
    const bool inputWasOpen = engine.wait.textInputOpen;
    if (!vars::routeTextInput(engine, event)) handleInput(engine, event);
    if (inputWasOpen && !engine.wait.textInputOpen) text::markVariableDisplayDirty(engine.variableDisplay);
  } else {
    tickDriver(engine);
  }
  return !engine.shell.quit;
}

int runMainLoop(Engine& engine) {
  while (runMainLoopPass(engine)) {}
  graphics::closeDisplay(engine);
  text::removeFolderFonts(engine);
  return 0;
}

}  // namespace shell
