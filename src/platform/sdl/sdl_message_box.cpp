// SDL2 backend, message boxes. Implements: OK, Yes/No and Yes/No/Cancel
// boxes without owner window, usable before the game window exists; where
// SDL cannot show one (a bare X server without fonts, Wayland without
// zenity), the fallback draws it in the game window.
#include <SDL.h>

#include <cstdio>

#include "platform/debug_log.h"
#include "platform/message_buttons.h"
#include "platform/sdl/sdl_platform.h"

namespace platform {

// Without a display SDL falls back to drivers whose windows no one sees;
// a box drawn there would wait for an answer that never comes.
bool SdlPlatform::windowReachesPlayer() {
  if (!startVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

MessageAnswer SdlPlatform::showMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) {
  const MessageButtonSet set = messageButtonSet(buttons);
  SDL_MessageBoxButtonData buttonData[3] = {};
  for (int index = 0; index < set.count; ++index) {
    const MessageAnswer answer = set.answers[index];
    Uint32 flags = 0;
    if (index == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (answer == set.escape) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttonData[index] = {flags, index, messageButtonLabel(answer)};
  }
  const SDL_MessageBoxData box{
      static_cast<Uint32>(SDL_MESSAGEBOX_INFORMATION) | static_cast<Uint32>(SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT),
      nullptr,
      title.c_str(),
      text.c_str(),
      set.count,
      buttonData,
      nullptr};
  // Without a display SDL's box would start zenity only for it to fail, and
  // zenity's complaints would reach the terminal.
  const bool desktopBox = systemMessageBoxes_ && desktopReachable_;
  int chosen = -1;
  if (desktopBox && SDL_ShowMessageBox(&box, &chosen) == 0) {
    // -1: the box was closed without a button.
    if (chosen < 0 || chosen >= set.count) return set.escape;
    return set.answers[chosen];
  }
  const std::string reason = !systemMessageBoxes_ ? "not used" : !desktopBox ? "no display" : SDL_GetError();
  debug_log::write("SDL", "the desktop's message box is not shown: " + reason);
  if (windowReachesPlayer()) {
    if (const std::optional<MessageAnswer> answer = askFallback(title, text, buttons)) return *answer;
  }
  // No way to ask (no display): say it on the terminal and take the
  // default button, as a player pressing Return would.
  std::fprintf(stderr, "%s\n%s\n(message box unavailable: %s)\n", title.c_str(), text.c_str(), reason.c_str());
  return set.answers[0];
}

}  // namespace platform
