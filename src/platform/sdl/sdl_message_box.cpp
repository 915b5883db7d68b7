// SDL2 backend, message boxes. Implements: OK, Yes/No and Yes/No/Cancel
// boxes without owner window, usable before the game window exists.
#include <SDL.h>

#include <cstdio>

#include "platform/sdl/sdl_platform.h"

namespace platform {

namespace {

struct ButtonSet {
  // Return picks the first button; Esc and the close box pick `escape`.
  MessageAnswer answers[3];
  int count;
  MessageAnswer escape;
};

ButtonSet buttonSetFor(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo:
      return {{MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::No}, 2, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
      return {{MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}, 3, MessageAnswer::Cancel};
    case MessageButtons::Ok: break;
  }
  return {{MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok}, 1, MessageAnswer::Ok};
}

// The questions name their buttons in Japanese ("いいえを選ぶと..."), so the
// buttons carry the same words.
const char* buttonLabel(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Yes: return "はい";
    case MessageAnswer::No: return "いいえ";
    case MessageAnswer::Cancel: return "キャンセル";
    case MessageAnswer::Ok: break;
  }
  return "OK";
}

}  // namespace

MessageAnswer SdlPlatform::showMessageBox(const std::string& title, const std::string& text, MessageButtons buttons) {
  const ButtonSet set = buttonSetFor(buttons);
  SDL_MessageBoxButtonData buttonData[3] = {};
  for (int index = 0; index < set.count; ++index) {
    const MessageAnswer answer = set.answers[index];
    Uint32 flags = 0;
    if (index == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (answer == set.escape) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttonData[index] = {flags, index, buttonLabel(answer)};
  }
  const SDL_MessageBoxData box{
      static_cast<Uint32>(SDL_MESSAGEBOX_INFORMATION) | static_cast<Uint32>(SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT),
      nullptr,
      title.c_str(),
      text.c_str(),
      set.count,
      buttonData,
      nullptr};
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    // No way to ask (no display): say it on the terminal and take the
    // default button, as a player pressing Return would.
    std::fprintf(stderr, "%s\n%s\n(message box unavailable: %s)\n", title.c_str(), text.c_str(), SDL_GetError());
    return set.answers[0];
  }
  // -1: the box was closed without a button.
  if (chosen < 0 || chosen >= set.count) return set.escape;
  return set.answers[chosen];
}

}  // namespace platform
