// The sweep process: a second run of the program, started when the game
// ends, that waits for the game's process to end and then deletes the
// leftover "av_deco0" ... "av_deco899" files of the game folder, with the
// leftovers of interrupted writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Engine;

namespace assets {

inline constexpr int kSweptFileCount = 900;

// The words after the program path that start the sweep for a game:
// "/sweep", the process number and the game folder.
std::vector<std::string> sweepArguments(long long processNumber, const std::filesystem::path& gameFolder);

// Starts the sweep for this process and does not wait; a failure to start is
// ignored.
void startSweepProcess(Engine& engine);

// Waits for the process to end (at once when there is none), then deletes
// the av_deco files of the game folder and the leftovers of interrupted
// writes, leaving folders alone.
void runSweep(Engine& engine, long long processNumber);

}  // namespace assets
