// Skip mode's key, its step at the end of each tick and the file of the
// pages read.
#include "shell/skip_mode.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "commands/engine.h"
#include "commands/text/text_line_commands.h"
#include "core/tick_time.h"
#include "graphics/display.h"
#include "shell/input_handler.h"
#include "shell/notice_board.h"
#include "shell/notices.h"
#include "shell/player_files.h"
#include "shell/read_pages_text.h"
#include "shell/reading_aids.h"
#include "shell/tick_driver.h"

namespace shell {
namespace {

// A page newly read is written at once, then at most this often while the
// player reads on: never on every page of a fast reader or of skipping.
constexpr std::uint32_t kReadPagesKeepInterval = 10000;

std::optional<std::filesystem::path> readPagesFolder(const Engine& engine) {
  if (!engine.options.keepPlayerSettings) return std::nullopt;
  return playerFilesFolder(engine);
}

// A damaged or unreadable file is said once and counts as empty; it is
// replaced by the next write.
void loadReadPages(Engine& engine) {
  session::SkipMode& skip = engine.skipMode;
  skip.readPagesLoaded = true;
  const std::optional<std::filesystem::path> folder = readPagesFolder(engine);
  if (!folder) return;
  const std::filesystem::path path = *folder / kReadPagesFileName;
  std::string problem;
  if (const std::optional<std::string> text = readPlayerFile(path, kReadPagesLargest, problem))
    if (std::optional<session::ReadPages> read = parseReadPages(*text, problem)) {
      skip.read = std::move(*read);
      return;
    }
  // None yet is nothing to mention.
  if (!problem.empty())
    std::fprintf(stderr, "monogatari: %s %s; every page counts as unread\n", path.c_str(), problem.c_str());
}

void writeReadPages(Engine& engine) {
  session::SkipMode& skip = engine.skipMode;
  skip.unkeptPages = false;
  skip.lastKeptAt = engine.platform.tickCount();
  const std::optional<std::filesystem::path> folder = readPagesFolder(engine);
  if (!folder) return;
  if (writePlayerFile(*folder, kReadPagesFileName, formatReadPages(skip.read))) return;
  if (skip.writeFailureTold) return;
  skip.writeFailureTold = true;
  std::fprintf(stderr, "monogatari: cannot keep the pages read in %s\n", (*folder / kReadPagesFileName).c_str());
}

void notePageRead(Engine& engine) {
  session::SkipMode& skip = engine.skipMode;
  skip.pageHeld = false;
  if (skip.pageSkippedUnread) return;
  if (markPageRead(skip.read, skip.pageFile, skip.pageLine)) skip.unkeptPages = true;
}

// The click wait held now, looked at on the first pass it holds; the one
// looked at before has ended once the tick ran a line or it no longer holds.
void noteClickWait(Engine& engine, bool lineRan) {
  session::SkipMode& skip = engine.skipMode;
  const bool held = heldByClickOnly(engine);
  if (skip.pageHeld && (lineRan || !held)) notePageRead(engine);
  if (!held || skip.pageHeld) return;
  if (!skip.readPagesLoaded) loadReadPages(engine);
  skip.pageHeld = true;
  skip.pageFile = readPagesFileKey(engine.callStack.currentFileName());
  skip.pageLine = engine.currentLine;
  skip.pageWasRead = pageRead(skip.read, skip.pageFile, skip.pageLine);
  skip.pageSkippedUnread = false;
}

void keepReadPagesWhenDue(Engine& engine) {
  const session::SkipMode& skip = engine.skipMode;
  if (!skip.unkeptPages) return;
  if (skip.lastKeptAt &&
      core::ticksSince(engine.platform.tickCount(), *skip.lastKeptAt) < kReadPagesKeepInterval)
    return;
  writeReadPages(engine);
}

// The player answers these: skipping never passes them.
bool atQuestion(const Engine& engine) {
  const script::WaitState& wait = engine.wait;
  return wait.errorStop || wait.choiceWait || wait.backScreenChoiceWait || wait.clickPositionWait ||
         engine.textInput.textInputOpen;
}

// The mode's mark lasts while it skips; its end is said for a moment.
void showSkipNotice(Engine& engine, bool skipping) {
  if (skipping)
    showHeldNotice(engine, session::NoticeKind::Skip, core::sjis("スキップ"));
  else
    showNotice(engine, session::NoticeKind::Skip, core::sjis("スキップ 解除"), kNoticeShortMilliseconds);
}

void stopSkipping(Engine& engine) {
  engine.skipMode.stop();
  showSkipNotice(engine, false);
  graphics::markFrameChanged(engine.display);
}

}  // namespace

bool routeSkipKey(Engine& engine, const platform::InputEvent& event) {
  using Type = platform::InputEvent::Type;
  if ((event.type != Type::KeyDown && event.type != Type::KeyUp) || event.key != platform::Key::Tab) return false;
  session::SkipMode& skip = engine.skipMode;
  const std::uint32_t now = engine.platform.tickCount();
  if (event.type == Type::KeyUp) {
    if (skip.tabDown && skip.pressTurnedOn && core::ticksSince(now, skip.tabPressedAt) >= session::kSkipHoldMilliseconds)
      stopSkipping(engine);
    skip.tabDown = false;
    return true;
  }
  // The field takes its keys and the backlog holds the game.
  if (engine.textInput.textInputOpen || engine.readingAids.backlogOpen) return false;
  if (skip.tabDown) return true;
  skip.tabDown = true;
  skip.tabPressedAt = now;
  skip.pressTurnedOn = !skip.active;
  skip.active = !skip.active;
  showSkipNotice(engine, skip.active);
  graphics::markFrameChanged(engine.display);
  return true;
}

void skipModeStep(Engine& engine, bool lineRan) {
  noteClickWait(engine, lineRan);
  keepReadPagesWhenDue(engine);
  session::SkipMode& skip = engine.skipMode;
  if (!skip.active || engine.shell.shutDown) return;
  if (atQuestion(engine)) {
    stopSkipping(engine);
    return;
  }
  typeRestOfLine(engine);
  if (!skip.pageHeld || !heldByClickOnly(engine)) return;
  if (!skip.pageWasRead) {
    if (engine.settings.skipScope == session::SkipScope::ReadOnly) {
      stopSkipping(engine);
      return;
    }
    skip.pageSkippedUnread = true;
  }
  ordinaryClick(engine);
}

void keepReadPages(Engine& engine) {
  session::SkipMode& skip = engine.skipMode;
  if (skip.pageHeld) notePageRead(engine);
  if (skip.unkeptPages) writeReadPages(engine);
}

}  // namespace shell
