// The buttons of each kind of message box: their order, labels, the button
// Return presses and the one Esc or closing the box stands for. Shared by
// the platform's own boxes and the box the game draws in its window.
#pragma once

#include "platform/platform.h"

namespace platform {

struct MessageButtonSet {
  MessageAnswer answers[3];
  int count;
  MessageAnswer escape;
};

inline MessageButtonSet messageButtonSet(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo:
      return {{MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::No}, 2, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
      return {{MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}, 3, MessageAnswer::Cancel};
    case MessageButtons::Ok: break;
  }
  return {{MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok}, 1, MessageAnswer::Ok};
}

// UTF-8. The questions name their buttons in Japanese ("いいえを選ぶと..."),
// so the buttons carry the same words.
inline const char* messageButtonLabel(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Yes: return "はい";
    case MessageAnswer::No: return "いいえ";
    case MessageAnswer::Cancel: return "キャンセル";
    case MessageAnswer::Ok: break;
  }
  return "OK";
}

}  // namespace platform
