// Recognising the sweep's command line.
#include "assets/sweep_command.h"

#include <cctype>

namespace assets {

std::optional<SweepCommand> parseSweepCommand(std::string_view commandLine) {
  constexpr std::string_view kSweep = "/sweep ";
  if (commandLine.size() < kSweep.size()) return std::nullopt;
  for (std::size_t i = 0; i < kSweep.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(commandLine[i])) != kSweep[i]) return std::nullopt;

  auto skipBlanks = [&](std::size_t position) {
    while (position < commandLine.size() && commandLine[position] == ' ') ++position;
    return position;
  };
  SweepCommand command;
  std::size_t position = skipBlanks(kSweep.size());
  // Digits beyond a process number's range are not taken.
  while (position < commandLine.size() && std::isdigit(static_cast<unsigned char>(commandLine[position])) &&
         command.processNumber < 1'000'000'000'000LL)
    command.processNumber = command.processNumber * 10 + (commandLine[position++] - '0');
  while (position < commandLine.size() && commandLine[position] != ' ') ++position;
  position = skipBlanks(position);
  if (position < commandLine.size()) command.gameFolder = std::string(commandLine.substr(position));
  return command;
}

}  // namespace assets
