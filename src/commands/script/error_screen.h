// The error screen: every scenario mistake is painted into the game's own
// display and holds the game until a click.
#pragma once

#include <string_view>

#include "script/error_reports.h"

class Engine;

namespace script {

// message and detail are Shift_JIS. Each screen shown is also written to
// standard error as "FILE:LINE: message: detail" (core::reportLine).
void reportScriptError(Engine& engine, std::string_view message, std::string_view detail);

// The same with UTF-8 literals of the program's own messages.
void reportScriptErrorText(Engine& engine, std::string_view messageUtf8, std::string_view detailUtf8);

// The player's press ends the error screen and the click wait it set.
void dismissErrorScreen(Engine& engine);

}  // namespace script
