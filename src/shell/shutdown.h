// The end of the game.
#pragma once

class Engine;

namespace shell {

// Stops and releases everything in a fixed order and destroys the window;
// afterwards nothing more is executed or drawn. Also the "＃終了" command.
void shutDownGame(Engine& engine);

}  // namespace shell
