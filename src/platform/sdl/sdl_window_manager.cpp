// SDL2 backend, window manager. Implements: whether a window manager runs
// on the X server, since full screen is a request to it and a bare X server
// leaves the window as it was.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_platform.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

bool SdlPlatform::windowManagerRuns() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ == nullptr || !SDL_GetWindowWMInfo(window_, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    // An EWMH window manager names its check window on the root window.
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &value);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (value != nullptr) XFree(value);
    return found;
  }
#endif
  // Other window systems make windows full screen themselves.
  return true;
}

}  // namespace platform
