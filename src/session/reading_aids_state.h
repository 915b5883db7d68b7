// The reading aids as they stand: the backlog's pages and view, auto-advance
// and the text hook's health.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace session {

enum class TextHook { None, Stdout, Clipboard };

// At least the last 200 pages stay.
inline constexpr std::size_t kBacklogPages = 256;

struct ReadingAids {
  // Oldest first; each page its display lines in Shift_JIS.
  std::deque<std::vector<std::string>> pages;
  // The text page (TextPage::pagesStarted) the newest page was taken from;
  // none when it holds a choice's options alone.
  std::optional<std::uint32_t> newestPageSource;
  bool backlogOpen = false;
  // Pages back from the newest that the backlog shows at its bottom.
  std::size_t backlogPosition = 0;
  bool autoAdvance = false;
  // When the click wait that auto-advance ends began, while one holds.
  bool clickWaitTimed = false;
  std::uint32_t clickWaitStart = 0;
  // Standard output took no more of the text hook: it stays off.
  bool textHookFailed = false;
  // A full non-blocking standard output has left out a page (said once).
  bool textHookBehindNoted = false;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("backlogPages", static_cast<int>(pages.size()));
    visit("backlogNewestPage", pages.empty() ? std::vector<std::string>{} : pages.back());
    visit("backlogOpen", backlogOpen);
    visit("backlogPosition", static_cast<int>(backlogPosition));
    visit("autoAdvance", autoAdvance);
  }
};

}  // namespace session
