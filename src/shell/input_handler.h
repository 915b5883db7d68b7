// Turns the player's input into the answers of the waits' owners and a few
// direct actions (ending a click wait, ending the game).
#pragma once

#include "platform/platform.h"

class Engine;

namespace shell {

void handleInput(Engine& engine, const platform::InputEvent& event);

// What a click does when nothing else claims it: ends the click wait, the
// error screen, a pending restart and the typewriter's pause.
void ordinaryClick(Engine& engine);

}  // namespace shell
