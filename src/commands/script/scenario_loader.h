// Loading a scenario file into the store, and the block balance check.
#pragma once

#include <string_view>

class Engine;

namespace script {

enum class LoadStatus {
  Loaded,
  // Reported; the store is as it was.
  Unopenable,
  // Too many or too long lines: three screens have been shown, and the
  // caller has the game ended (commands::TickRequests::endGame), since the
  // store holds a part of the file.
  TooLarge,
};

// Replaces the store with the named file (a Shift_JIS name inside the game
// folder).
LoadStatus loadScenario(Engine& engine, std::string_view fileName);

// Reports unclosed or extra block ends of the loaded scenario; false when
// it found and reported them.
bool runBalanceCheck(Engine& engine);

}  // namespace script
