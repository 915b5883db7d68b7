// Start-up: checks of the surroundings, mode of play, questions, window and
// display, the start scenario.
#pragma once

#include <string_view>

class Engine;

namespace shell {

struct StartupResult {
  enum class Outcome {
    Run,              // enter the main loop
    Stop,             // start-up ended the program (exit code 0)
    NoStartScenario,  // the game folder holds neither start scenario (exit code 1)
    FolderTooDeep,    // the game folder's path is too long for the game's names (exit code 1)
    Sweep,            // the command line asked for the sweep of process `sweepProcessId`, which has run
  };
  Outcome outcome = Outcome::Stop;
  long long sweepProcessId = 0;
};

// `commandLine` is the program's arguments joined by blanks, as the original
// command line was one text.
StartupResult startUp(Engine& engine, std::string_view commandLine);

}  // namespace shell
