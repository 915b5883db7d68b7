// Processes in a browser's page: the page is the one process there is, and it
// starts none. So the program has no path of its own to start again (the
// engine starts no sweep) and nothing else ever runs.
#include "platform/processes.h"

#include <unistd.h>

namespace platform::processes {

std::string programPath() { return {}; }

// A page writes into no pipe.
void ignoreBrokenPipes() {}

bool startDetachedProcess(const std::string&, const std::vector<std::string>&) { return false; }

bool processRuns(long long processId) { return processId == static_cast<long long>(getpid()); }

// Only the page itself runs, and it cannot wait for its own end.
void waitForProcessEnd(long long, std::uint32_t) {}

}  // namespace platform::processes
