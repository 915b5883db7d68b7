// The shell's notices as they stand: short lines of the program itself
// (volume, auto-advance, a screenshot written, the data folder in use) over
// the game, each with the time it appeared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace session {

// What a notice is about: a new notice of the same kind takes the old one's
// place in the stack instead of stacking under it (a volume key held down
// shows one line).
enum class NoticeKind { Volume, AutoAdvance, Skip, Screenshot, DataFolder };

struct Notice {
  NoticeKind kind = NoticeKind::Volume;
  // Shift_JIS, as the player reads it.
  std::string text;
  std::uint32_t start = 0;
  // From `start` to gone, fade included.
  std::uint32_t lifeMilliseconds = 0;
  // Stays at full strength until replaced (a mode that lasts, like
  // auto-advance).
  bool held = false;
};

struct Notices {
  // Top of the stack first.
  std::vector<Notice> shown;
  // The opacity each notice had in the last frame drawn, to know when a
  // fading one needs a new frame.
  std::vector<int> drawnOpacities;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    std::vector<std::string> texts;
    for (const Notice& notice : shown) texts.push_back(notice.text);
    visit("texts", texts);
  }
};

}  // namespace session
