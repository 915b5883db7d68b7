// Shutdown order. Sound, MP3 and temporary-file steps join here as those
// subsystems arrive.
#include "shell/shutdown.h"

#include "engine.h"
#include "graphics/display_control.h"

namespace shell {

void shutDownGame(Engine& engine) {
  if (engine.shell.shutDown) return;
  engine.shell.shutDown = true;
  graphics::closeDisplay(engine);
  engine.platform.destroyWindow();
  // The window is gone: the main loop ends at its next pass.
  engine.shell.quit = true;
}

}  // namespace shell
