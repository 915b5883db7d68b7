// Keeps the libraries under the SDL backend off the terminal: SDL's log,
// ALSA's errors, and libwayland's complaint about XDG_RUNTIME_DIR when there
// is no Wayland to try. What they would say goes to the debug log
// (platform/debug_log.h).
#pragma once

namespace platform {

struct DisplayEnvironment;

// Before SDL starts; the handlers are the process's, and setting them again
// changes nothing.
void routeLibraryMessages(const DisplayEnvironment& environment);

}  // namespace platform
