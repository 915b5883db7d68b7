// The error screen: every scenario mistake is painted into the game's own
// display and holds the game until a click.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Engine;

namespace script {

struct ReportedError {
  std::string message;  // Shift_JIS
  std::string detail;   // Shift_JIS
};

// Reports that drew a screen, oldest first, for state dumps. Bounded so a
// scenario that loops over a mistake cannot grow it without end.
struct ErrorReports {
  static constexpr std::size_t kKept = 10000;
  std::vector<ReportedError> shown;
  std::size_t dropped = 0;
};

// message and detail are Shift_JIS.
void reportScriptError(Engine& engine, std::string_view message, std::string_view detail);

// The same with UTF-8 literals of the program's own messages.
void reportScriptErrorText(Engine& engine, std::string_view messageUtf8, std::string_view detailUtf8);

// The player's press ends the error screen and the click wait it set.
void dismissErrorScreen(Engine& engine);

}  // namespace script
