// Whether a desktop display can be reached, told from the environment before
// SDL or a library tries one and complains on the terminal about what is
// missing.
#pragma once

#include <string>

namespace platform {

struct DisplayEnvironment {
  std::string x11Display;      // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string waylandSocket;   // WAYLAND_SOCKET: a connection handed down by the compositor
  std::string runtimeFolder;   // XDG_RUNTIME_DIR
};

DisplayEnvironment processDisplayEnvironment();

// The socket a Wayland client connects to: WAYLAND_DISPLAY when it is a path,
// else that name (by default "wayland-0") in XDG_RUNTIME_DIR. Empty when
// XDG_RUNTIME_DIR is unset or not absolute: libwayland then refuses at once
// and says so on standard error.
std::string waylandSocketPath(const DisplayEnvironment& environment);

// A connection handed down, or the socket present on disk.
bool waylandReachable(const DisplayEnvironment& environment);

// An X11 display named, or Wayland reachable. Without either the desktop's
// message box cannot show: SDL's would only try zenity, which has nowhere to
// show it either.
bool desktopReachable(const DisplayEnvironment& environment);

}  // namespace platform
