// One pass of the engine while no input is waiting, and how long the main
// loop may sleep before the next one.
#pragma once

#include <cstdint>

class Engine;

namespace shell {

void tickDriver(Engine& engine);

// What the line or input just handled asked for (commands/tick_requests.h), in
// this order: its frame, the timed frames of a machine check, the end of
// the game. The requests are cleared.
void actOnRequests(Engine& engine);

// Types the line being typed to its end, or to a full page.
void typeRestOfLine(Engine& engine);

// Milliseconds the main loop may sleep after a tick unless input arrives: 0
// while lines run or a changed frame waits to be composed; while the
// scenario waits, until the next animation step or the end of a timed wait,
// at most 50; at the error screen 50; while a movie plays, until its next
// picture, at most 50.
std::uint32_t idleMilliseconds(const Engine& engine);

}  // namespace shell
