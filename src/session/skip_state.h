// Skip mode as it stands: on or off, the Tab key that drives it, the click
// wait it looks at now and the pages the player has read in this game.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace session {

// A press of Tab shorter than this turns skip mode on or off; one held longer
// skips while it is held and ends it at the release.
inline constexpr std::uint32_t kSkipHoldMilliseconds = 500;

// Per scenario file (its name in Shift_JIS with ASCII letters in lower case,
// as the game's names match in any case), the lines whose click wait the
// player was shown: one bit a line, so a file costs at most a few hundred
// bytes however long the play.
struct ReadPages {
  std::map<std::string, std::vector<bool>> linesByFile;
  // Pages over all files.
  int pageCount = 0;
};

struct SkipMode {
  bool active = false;
  // Tab is down; auto-repeated presses meanwhile change nothing.
  bool tabDown = false;
  // The press that Tab is down for turned skip mode on, at tabPressedAt.
  bool pressTurnedOn = false;
  std::uint32_t tabPressedAt = 0;

  // The click wait that holds the game now, once it has been looked at: its
  // file and line, whether it was read before, and whether skip mode passed it
  // unread (which does not count as reading it).
  bool pageHeld = false;
  std::string pageFile;
  int pageLine = 0;
  bool pageWasRead = false;
  bool pageSkippedUnread = false;

  ReadPages read;
  // The kept file was looked for (once, at the first page).
  bool readPagesLoaded = false;
  // Pages read since the file was last written, and when that was.
  bool unkeptPages = false;
  std::optional<std::uint32_t> lastKeptAt;
  bool writeFailureTold = false;

  void stop() { active = false; }

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("skipping", active);
    visit("readPages", read.pageCount);
    visit("readFiles", static_cast<int>(read.linesByFile.size()));
  }
};

}  // namespace session
