// The window kept for each game: its size, place and full-screen state,
// read from the user's data folder at start, written there when they have
// changed and at the end of the game (when the engine keeps the player's
// settings, as a game in the window does).
#pragma once

#include "platform/platform.h"

class Engine;

namespace shell {

// At start, before any window: reads the file and hands the platform the
// rectangle to open the window with. A file that cannot be read is named
// on standard error and left for the next write to replace.
void startWindowMemory(Engine& engine);

// The mode the window opens in: the game's own (its yume.ini, or the
// player's answer to its question, `modeAsked`), except that a kept state
// wins over a fixed choice of yume.ini, which therefore holds at the first
// start only.
platform::DisplayMode openingDisplayMode(const Engine& engine, bool modeAsked);

// Every tick: looks at the window and writes its state once it has held
// still for kWindowSettleMilliseconds.
void windowMemoryStep(Engine& engine);

// At the end of the game, while the window is still open: writes a state the
// file does not hold yet.
void keepWindowState(Engine& engine);

}  // namespace shell
