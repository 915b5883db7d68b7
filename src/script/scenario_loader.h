// Loading a scenario file into the store, and the block balance check.
#pragma once

#include <string_view>

class Engine;

namespace script {

// Replaces the store with the named file (a Shift_JIS name inside the game
// folder). An unopenable file is reported and leaves the store as it was; a
// file with too many or too long lines ends the game after three screens.
bool loadScenario(Engine& engine, std::string_view fileName);

// Reports unclosed or extra block ends of the loaded scenario.
void runBalanceCheck(Engine& engine);

}  // namespace script
