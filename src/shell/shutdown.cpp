// Shutdown order: sounds stop before their work copies are deleted, and
// both before the sweep starts.
#include "shell/shutdown.h"

#include "assets/work_files.h"
#include "commands/assets/sweep_process.h"
#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "commands/graphics/movie_player.h"
#include "commands/sound/sound_poll.h"
#include "commands/text/font_folder.h"
#include "shell/player_volume.h"
#include "shell/skip_mode.h"
#include "shell/window_memory.h"

namespace shell {

void shutDownGame(Engine& engine) {
  if (engine.shell.shutDown) return;
  engine.shell.shutDown = true;
  keepPlayerVolume(engine);
  keepReadPages(engine);
  keepWindowState(engine);
  graphics::endMovie(engine);
  sound::stopSoundAtExit(engine);
  assets::removeTemporaryFiles(engine.assets.gameFolder);
  // A second run of the program that waits for this one to end.
  assets::startSweepProcess(engine);
  graphics::closeDisplay(engine);
  text::removeFolderFonts(engine);
  engine.platform.destroyWindow();
  // The window is gone: the main loop ends at its next pass.
  engine.shell.quit = true;
}

}  // namespace shell
