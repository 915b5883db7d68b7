// Reading aids that leave the game as it is: a backlog of the pages of
// speech and narration shown so far, each choice's options after its page
// (wheel up or Page Up opens it over the frame), auto-advance (A: click
// waits end by themselves after a delay that grows with the page), and a
// text hook that writes each page out as UTF-8 when it is shown
// (--text-hook stdout|clipboard), for translation and reading tools.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "graphics/surface.h"
#include "platform/platform.h"
#include "session/reading_aids_state.h"
#include "session/settings_panel_state.h"

class Engine;

namespace shell {

// The delay after which auto-advance ends a click wait on a page of
// `characters` characters.
// `characters` characters, at the player's speed: slow waits half as long
// again, fast half as long.
std::uint32_t autoAdvanceDelay(std::size_t characters,
                               session::AutoAdvanceSpeed speed = session::AutoAdvanceSpeed::Normal);

// Only waits that a plain click ends hold the game, and no error screen.
bool heldByClickOnly(const Engine& engine);

// The end of every pass: takes the page shown at any wait that holds over a
// whole page (a click wait, a choice with its options, a timed wait, a
// back-screen choice, ...) into the backlog and the text hook, once. The
// pass that begins the wait takes it already, so a click that was waiting
// in the input queue cannot end the wait before its page is seen.
void noteShownPage(Engine& engine);

// The held pass: ends a click wait when auto-advance is due.
void readingAidsStep(Engine& engine);

// Input for the reading aids, taken before the game's: true when used. While
// the backlog is open it takes all input but closing the window and Esc.
bool routeReadingAids(Engine& engine, const platform::InputEvent& event);

// Near the frame's end: the open backlog over everything but the notices.
void drawReadingAids(Engine& engine, graphics::Surface& frame);

}  // namespace shell
