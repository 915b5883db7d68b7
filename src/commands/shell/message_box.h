// The message box the game draws in its own window when the platform cannot
// show one (a bare X server, no desktop dialog service): installed as the
// platform's fallback when the engine is made. It opens the window when none
// exists yet (the start-up questions come before the game's window), and
// puts the game's frame back when it is answered.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

class Engine;

namespace shell {

// Texts in UTF-8. Nothing when no window can be opened or no face drawn.
std::optional<platform::MessageAnswer> askInWindow(Engine& engine, const std::string& title, const std::string& text,
                                                   platform::MessageButtons buttons);

}  // namespace shell
