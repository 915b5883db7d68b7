// The command line that asks for the sweep instead of a game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace assets {

struct SweepCommand {
  long long processNumber = 0;
  // Nothing when the line names no folder: the program's own folder is meant.
  std::optional<std::string> gameFolder;
};

// `commandLine` is the program's arguments joined by blanks, as a Windows
// program receives them. It asks for the sweep when it begins "/sweep " in any
// letter case. Blanks may stand before the number word, whose leading digits
// are the process number (0 when there are none); the rest of the line after
// the blanks that follow it is the game folder.
std::optional<SweepCommand> parseSweepCommand(std::string_view commandLine);

}  // namespace assets
