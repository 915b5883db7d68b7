// The never-blocking main loop: input first, otherwise one tick.
#pragma once

class Engine;

namespace shell {

// One pass: handles one waiting input event, or runs the tick when none is
// waiting. False once the game has ended.
bool runMainLoopPass(Engine& engine);

// Passes until the game ends; then the display is closed. Exit code 0.
int runMainLoop(Engine& engine);

}  // namespace shell
