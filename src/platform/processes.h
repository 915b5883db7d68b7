// Processes, for both backends and the executable: the program's own path
// and signals, starting a program without waiting, and waiting for a process
// that is not a child. One implementation per system:
// platform/posix/processes.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::processes {

std::string programPath();

// From now on a write into a pipe whose reader has gone fails with EPIPE
// instead of ending the program by SIGPIPE. Called first thing at start-up:
// the text hook and the reports write to standard output, which is often a
// pipe into a reader that may quit (head, a closed translation tool).
void ignoreBrokenPipes();

// Starts the program in a session of its own with the standard streams, no
// other open files and SIGPIPE as the system sets it; does not wait. False
// when it cannot be started.
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);

// A process of that number exists and has not ended (a zombie has ended).
// Numbers that name no single process (0, negative, too large) never do.
bool processRuns(long long processId);

// Polls until the process no longer runs.
void waitForProcessEnd(long long processId, std::uint32_t pollMilliseconds);

}  // namespace platform::processes
