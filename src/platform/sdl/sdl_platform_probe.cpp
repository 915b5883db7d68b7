// Test access to the SDL backend: synthetic events and output read-back.
#include "platform/sdl/sdl_platform_probe.h"

#include <SDL.h>
#include <stdlib.h>

namespace platform {

namespace {

// Return and AltReturn share one keycode; pushKey tells them apart by adding the Alt modifier.
// LeftShift leaves the switch for the final return, and without a default label compilers can warn
// when a new ProbeKey has no case.
SDL_Keycode keycodeFor(ProbeKey key) {
  switch (key) {
    case ProbeKey::Return: return SDLK_RETURN;
    case ProbeKey::KeypadEnter: return SDLK_KP_ENTER;
    case ProbeKey::AltReturn: return SDLK_RETURN;
    case ProbeKey::Space: return SDLK_SPACE;
    case ProbeKey::Escape: return SDLK_ESCAPE;
    case ProbeKey::LeftControl: return SDLK_LCTRL;
    case ProbeKey::RightControl: return SDLK_RCTRL;
    case ProbeKey::Up: return SDLK_UP;
    case ProbeKey::Down: return SDLK_DOWN;
    case ProbeKey::Left: return SDLK_LEFT;
    case ProbeKey::Right: return SDLK_RIGHT;
    case ProbeKey::Tab: return SDLK_TAB;
    case ProbeKey::PageUp: return SDLK_PAGEUP;
    case ProbeKey::PageDown: return SDLK_PAGEDOWN;
    case ProbeKey::F1: return SDLK_F1;
    case ProbeKey::F2: return SDLK_F2;
    case ProbeKey::F12: return SDLK_F12;
    case ProbeKey::F5: return SDLK_F5;
    case ProbeKey::F6: return SDLK_F6;
    case ProbeKey::F7: return SDLK_F7;
    case ProbeKey::F8: return SDLK_F8;
    case ProbeKey::F9: return SDLK_F9;
    case ProbeKey::F10: return SDLK_F10;
    case ProbeKey::LetterA: return SDLK_a;
    case ProbeKey::LetterB: return SDLK_b;
    case ProbeKey::LeftShift: break;
  }
  return SDLK_LSHIFT;
}

// Exposed takes the path after the switch, so a value outside the enumeration also becomes an
// exposure.
Uint8 windowEventFor(ProbeWindowEvent windowEvent) {
  switch (windowEvent) {
    case ProbeWindowEvent::Close: return SDL_WINDOWEVENT_CLOSE;
    case ProbeWindowEvent::Leave: return SDL_WINDOWEVENT_LEAVE;
    case ProbeWindowEvent::Enter: return SDL_WINDOWEVENT_ENTER;
    case ProbeWindowEvent::Exposed: break;
  }
  return SDL_WINDOWEVENT_EXPOSED;
}

}  // namespace

// The last argument of setenv replaces a value already set, so a driver named in the caller's
// environment does not win. The settings stay in force for the rest of the process.
void SdlPlatformProbe::selectVideoWithoutDisplay() {
  // The environment, not a hint: SDL_Quit clears hints, and each test makes
  // a new backend.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The dummy driver's window never has the keyboard's focus, without which
  // SDL drops a controller's input.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
}

// Takes window coordinates, so that the backend's own mapping to the frame is exercised. Only an
// event is queued; the system's pointer stays where it is. SDL_PushEvent returns 1 when queued, 0
// when an event filter drops the event and a negative value on failure, so both of the latter give
// false.
bool SdlPlatformProbe::pushMouseMove(int windowX, int windowY) {
  if (platform_.window_ == nullptr) return false;
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(platform_.window_);
  event.motion.x = windowX;
  event.motion.y = windowY;
  return SDL_PushEvent(&event) == 1;
}

bool SdlPlatformProbe::pushButtonDown(ProbeButton button, int windowX, int windowY, int clicks) {
  if (platform_.window_ == nullptr) return false;
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = SDL_GetWindowID(platform_.window_);
  event.button.button = button == ProbeButton::Left    ? SDL_BUTTON_LEFT
                        : button == ProbeButton::Right ? SDL_BUTTON_RIGHT
                                                       : SDL_BUTTON_MIDDLE;
  event.button.state = SDL_PRESSED;
  // SDL keeps the click count in 8 bits: 1 is a single click, 2 a double click, and 256 would wrap
  // to 0.
  event.button.clicks = static_cast<Uint8>(clicks);
  event.button.x = windowX;
  event.button.y = windowY;
  return SDL_PushEvent(&event) == 1;
}

bool SdlPlatformProbe::pushKeyDown(ProbeKey key, bool repeat) { return pushKey(key, true, repeat); }

bool SdlPlatformProbe::pushKeyUp(ProbeKey key) { return pushKey(key, false, false); }

// Builds both directions of a key for pushKeyDown and pushKeyUp. A pushed event does not change
// SDL's own keyboard state, so SDL_GetKeyboardState and SDL_GetModState do not show the key as
// held.
bool SdlPlatformProbe::pushKey(ProbeKey key, bool down, bool repeat) {
  if (platform_.window_ == nullptr) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(platform_.window_);
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = keycodeFor(key);
  // The scancode is looked up from the keycode through the current keyboard layout, so that both
  // fields name the same key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
  // Alt is present only as a modifier on this event; no separate Alt press comes before it.
  if (key == ProbeKey::AltReturn) event.key.keysym.mod = KMOD_LALT;
  return SDL_PushEvent(&event) == 1;
}

// Queues the notice alone: SDL does not close the window or move the pointer because of it, so
// what follows is up to the code that reads the event.
bool SdlPlatformProbe::pushWindowEvent(ProbeWindowEvent windowEvent) {
  if (platform_.window_ == nullptr) return false;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(platform_.window_);
  event.window.event = windowEventFor(windowEvent);
  return SDL_PushEvent(&event) == 1;
}

bool SdlPlatformProbe::pushWheel(int notches) {
  if (platform_.window_ == nullptr) return false;
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = SDL_GetWindowID(platform_.window_);
  event.wheel.y = notches;
  // With the normal direction SDL's y is positive away from the user, so -2 means two notches
  // down.
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return SDL_PushEvent(&event) == 1;
}

// A quit event carries no window number, so unlike the other pushes this one works without a
// window.
bool SdlPlatformProbe::pushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return SDL_PushEvent(&event) == 1;
}

// Holds one controller at a time, and refuses until the backend has started video. The opened
// joystick stays open until pullOutController closes it.
bool SdlPlatformProbe::plugInController() {
  if (controllerId_ || !platform_.videoStarted_) return false;
  SDL_VirtualJoystickDesc description{};
  // SDL rejects a description whose version differs from the one it expects.
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  description.name = "monogatari virtual controller";
  const int index = SDL_JoystickAttachVirtualEx(&description);
  if (index < 0) return false;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (joystick == nullptr) return false;
  // The instance number is kept rather than the device index, because indices shift as devices
  // come and go.
  controllerId_ = SDL_JoystickInstanceID(joystick);
  return true;
}

void SdlPlatformProbe::pullOutController() {
  if (!controllerId_) return;
  // Detaching takes a device index, so the current one is searched for by instance number. The
  // loop stops right after the detach, which renumbers the devices.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) != *controllerId_) continue;
    SDL_JoystickClose(SDL_JoystickFromInstanceID(*controllerId_));
    SDL_JoystickDetachVirtual(index);
    break;
  }
  // Cleared even when the device was not found, so that plugInController can be called again.
  controllerId_.reset();
}

// The lookup by instance number finds only opened joysticks, so it relies on the one
// plugInController left open.
bool SdlPlatformProbe::setControllerButton(ControllerButton button, bool down) {
  if (!controllerId_) return false;
  // The virtual controller's buttons stand in SDL's order, which ControllerButton keeps.
  return SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(*controllerId_), static_cast<int>(button),
                                      down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

// The value must lie within -32768 to 32767, since the cast wraps: 40000 would arrive as -25536.
// On the Y axis, negative is up.
bool SdlPlatformProbe::setControllerStick(ProbeStickAxis axis, int value) {
  if (!controllerId_) return false;
  const int sdlAxis = axis == ProbeStickAxis::LeftX ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
  return SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(*controllerId_), sdlAxis, static_cast<Sint16>(value)) ==
         0;
}

// True means the size was requested, not that it was granted: a window manager may choose another,
// which windowSize then reports.
bool SdlPlatformProbe::resizeWindow(int width, int height) {
  if (platform_.window_ == nullptr) return false;
  SDL_SetWindowSize(platform_.window_, width, height);
  // The size change arrives as window events; let the backend see them.
  SDL_PumpEvents();
  return true;
}

std::optional<std::pair<int, int>> SdlPlatformProbe::windowSize() {
  if (platform_.window_ == nullptr) return std::nullopt;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(platform_.window_, &width, &height);
  return std::pair{width, height};
}

// Draws before reading because the back buffer's content is undefined once a frame has been
// presented. The image is measured in output pixels, which can outnumber windowSize's units on a
// high-density display.
std::optional<OutputImage> SdlPlatformProbe::readOutput() {
  if (platform_.renderer_ == nullptr) return std::nullopt;
  OutputImage image;
  if (SDL_GetRendererOutputSize(platform_.renderer_, &image.width, &image.height) != 0) return std::nullopt;
  platform_.drawFrame();
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  // The pitch is in bytes: RGB888 takes four per pixel, so a row of 640 pixels is 2560 bytes.
  if (SDL_RenderReadPixels(platform_.renderer_, nullptr, SDL_PIXELFORMAT_RGB888, image.pixels.data(),
                           image.width * 4) != 0) {
    return std::nullopt;
  }
  // The top byte of RGB888 is unused and may hold anything; masking turns 0xFF102030 into
  // 0x102030, so pixels compare equal to plain colours.
  for (std::uint32_t& pixel : image.pixels) pixel &= 0xFFFFFF;
  return image;
}

}  // namespace platform
