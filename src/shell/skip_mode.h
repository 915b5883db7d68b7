// Skip mode: Tab turns it on or off, or skips while it is held. Click waits
// end at once and typed text is finished at once, over pages read before
// (or over all pages, --skip all); it ends at a choice, a back-screen choice,
// the error screen, a question (a message box, the text field, a click
// position) and at a page not read yet. The pages read are kept per game in
// the user's data folder.
#pragma once

#include "platform/platform.h"

class Engine;

namespace shell {

// Tab pressed and released: true when the event was one of them. Taken
// before the game's input, except while a text field or the backlog is open.
bool routeSkipKey(Engine& engine, const platform::InputEvent& event);

// The end of every tick: notes the click wait shown (a page read once the
// wait has ended, or at the end of the game), ends the waits skip mode
// passes and stops it where it must. `lineRan`: the tick ran a scenario line,
// so a click wait noted before has ended even where the same line waits again.
void skipModeStep(Engine& engine, bool lineRan);

// At the end of the game: the page on screen counts as read, and the pages
// not yet kept are written.
void keepReadPages(Engine& engine);

}  // namespace shell
