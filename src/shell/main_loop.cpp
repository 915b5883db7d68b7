// Main loop: input first, otherwise one tick, then a sleep while the
// scenario waits.
#include "shell/main_loop.h"

#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "commands/text/font_folder.h"
#include "commands/vars/text_input.h"
#include "graphics/display.h"
#include "shell/input_handler.h"
#include "shell/player_volume.h"
#include "shell/reading_aids.h"
#include "shell/settings_panel.h"
#include "shell/skip_mode.h"
#include "shell/tick_driver.h"
#include "text/variable_display.h"

namespace shell {

bool runMainLoopPass(Engine& engine) {
  if (engine.shell.quit) return false;
  platform::InputEvent event;
  if (engine.platform.pollEvent(event)) {
    // Any input may change what the frame shows.
    graphics::markFrameChanged(engine.display);
    // The volume keys work in every state, as does Tab's release; the open
    // settings panel takes the rest; then an
    // open text field takes the keyboard; its confirmation may change what
    // the variable display shows.
    const bool inputWasOpen = engine.textInput.textInputOpen;
    if (!routeVolumeKeys(engine, event) && !routeSettingsPanel(engine, event) && !routeSkipKey(engine, event) &&
        !vars::routeTextInput(engine, event) && !routeReadingAids(engine, event))
      handleInput(engine, event);
    if (inputWasOpen && !engine.textInput.textInputOpen) text::markVariableDisplayDirty(engine.variableDisplay);
  } else {
    tickDriver(engine);
    // While the scenario waits the loop sleeps until input or the next timer.
    if (const std::uint32_t idle = idleMilliseconds(engine)) engine.platform.waitForEvent(idle);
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
