// The libraries' messages into the debug log.
#include "platform/sdl/library_messages.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#if !defined(__EMSCRIPTEN__)
#include <alsa/asoundlib.h>
#endif

#include "platform/debug_log.h"
#include "platform/sdl/display_presence.h"

namespace platform {

namespace {

void logSdlMessage(void*, int, SDL_LogPriority, const char* message) { debug_log::write("SDL", message); }

#if !defined(__EMSCRIPTEN__)
// SDL's ALSA driver shares the process's libasound, so its failures to find
// a card come here instead of as "ALSA lib ..." lines.
void logAlsaError(const char* file, int line, const char* function, int error, const char* format, ...) {
  if (!debug_log::enabled()) return;
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  char whole[1024];
  std::snprintf(whole, sizeof whole, "%s:%d:(%s) %s%s%s", file, line, function, text, error != 0 ? ": " : "",
                error != 0 ? snd_strerror(error) : "");
  debug_log::write("ALSA", whole);
}
#endif

// SDL tries its Wayland video driver when X11 fails, and libwayland says on
// standard error that XDG_RUNTIME_DIR is unset; without a Wayland socket the
// try cannot succeed, so SDL is asked for its other drivers only.
void skipUnreachableWayland(const DisplayEnvironment& environment) {
  if (waylandReachable(environment)) return;
  std::string drivers;
  for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
    const char* name = SDL_GetVideoDriver(index);
    if (SDL_strcmp(name, "wayland") == 0) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  // At default priority, so SDL_VIDEODRIVER set by the player still wins.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
  debug_log::write("SDL", "no Wayland socket; video drivers to try: " + drivers);
}

}  // namespace

void routeLibraryMessages(const DisplayEnvironment& environment) {
  SDL_LogSetOutputFunction(logSdlMessage, nullptr);
  if (debug_log::enabled()) SDL_LogSetAllPriority(SDL_LOG_PRIORITY_DEBUG);
#if !defined(__EMSCRIPTEN__)
  snd_lib_error_set_handler(logAlsaError);
#endif
  skipUnreachableWayland(environment);
}

}  // namespace platform
