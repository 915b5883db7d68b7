// Processes on a POSIX system, shared by both backends: the program's own
// path, starting a program without waiting, and waiting for a process that
// is not a child.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::posix {

std::string programPath();

// Starts the program in a session of its own with the standard streams and
// no other open files; does not wait. False when it cannot be started.
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);

// A process of that number exists and has not ended (a zombie has ended).
// Numbers that name no single process (0, negative, too large) never do.
bool processRuns(long long processId);

// Polls until the process no longer runs.
void waitForProcessEnd(long long processId, std::uint32_t pollMilliseconds);

}  // namespace platform::posix
