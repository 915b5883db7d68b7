// The backlog, auto-advance and the text hook.
#include "shell/reading_aids.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "commands/engine.h"
#include "commands/wait_rows.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "core/tick_time.h"
#include "graphics/display.h"
#include "graphics/pixel_operations.h"
#include "shell/input_handler.h"
#include "shell/text_hook.h"

namespace shell {
namespace {

using platform::InputEvent;
using platform::Key;

constexpr std::uint32_t kAutoAdvanceBase = 1500;
constexpr std::uint32_t kAutoAdvancePerCharacter = 80;
constexpr std::uint32_t kAutoAdvanceLongest = 15000;

constexpr int kBacklogCell = 16;
constexpr int kBacklogLineHeight = 20;
constexpr int kBacklogMargin = 20;
constexpr graphics::Rgb kBacklogText{255, 255, 255};
constexpr graphics::Rgb kBacklogRule{128, 128, 128};
constexpr graphics::Rgb kMarkText{255, 255, 0};

std::size_t characterCount(const std::vector<std::string>& lines) {
  std::size_t count = 0;
  for (const std::string& line : lines)
    for (std::size_t at = 0; at < line.size(); at += core::characterLength(line, at)) ++count;
  return count;
}

// Held only by a click: the plain click wait or the typewriter's pause, with
// nothing else the player must answer and no error screen.
bool heldByClickOnly(const Engine& engine) {
  if (engine.wait.errorStop) return false;
  bool clickAwaited = false;
  for (const WaitRow& row : waitRows()) {
    if (!row.gatesDispatcher || !row.holds(engine)) continue;
    if (!row.awaitsPlainClick || !row.awaitsPlainClick(engine)) return false;
    clickAwaited = true;
  }
  return clickAwaited;
}

// A reader that has gone (a closed pipe: EPIPE, SIGPIPE being ignored) or
// any other failed write turns the hook off for the rest of the run, said
// once; the game goes on. A full non-blocking pipe (EAGAIN) only means the
// reader is behind: the page, or what of it found no room, is left out and
// the next page is written as usual.
void writeHookOutput(Engine& engine, const std::string& text) {
  session::ReadingAids& aids = engine.readingAids;
  if (aids.textHookFailed) return;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return;
  const int failure = errno;
  std::clearerr(stdout);
  if (failure == EAGAIN || failure == EWOULDBLOCK) {
    if (!aids.textHookBehindNoted)
      std::fprintf(stderr, "monogatari: text hook: the reader is behind; pages that find no room are left out\n");
    aids.textHookBehindNoted = true;
    return;
  }
  aids.textHookFailed = true;
  std::fprintf(stderr, "monogatari: text hook: standard output cannot be written (%s); the hook is off\n",
               std::strerror(failure));
}

void writeHook(Engine& engine, const std::vector<std::string>& page, std::size_t firstNewLine) {
  switch (engine.options.textHook) {
    case session::TextHook::None: return;
    case session::TextHook::Stdout: writeHookOutput(engine, hookOutputText(page, firstNewLine)); return;
    case session::TextHook::Clipboard: engine.platform.setClipboardText(hookClipboardText(page)); return;
  }
}

// A page grows while its block goes on past a click wait: then it replaces
// the backlog's newest page, and the hook gets only its new lines.
void notePage(Engine& engine) {
  session::ReadingAids& aids = engine.readingAids;
  const std::vector<std::string>& page = engine.textPage.lines;
  if (page.empty()) return;
  if (!aids.pages.empty()) {
    const std::vector<std::string>& newest = aids.pages.back();
    if (newest == page) return;
    if (newest.size() < page.size() && std::equal(newest.begin(), newest.end(), page.begin())) {
      const std::size_t known = newest.size();
      aids.pages.back() = page;
      writeHook(engine, page, known);
      return;
    }
  }
  aids.pages.push_back(page);
  if (aids.pages.size() > session::kBacklogPages) aids.pages.pop_front();
  writeHook(engine, page, 0);
}

void closeBacklog(Engine& engine) {
  engine.readingAids.backlogOpen = false;
  graphics::markFrameChanged(engine.display);
}

void scrollBacklog(Engine& engine, int pagesOlder) {
  session::ReadingAids& aids = engine.readingAids;
  if (pagesOlder < 0 && aids.backlogPosition < static_cast<std::size_t>(-pagesOlder)) {
    // Past the newest page: back to the game.
    closeBacklog(engine);
    return;
  }
  const std::size_t wanted = static_cast<std::size_t>(static_cast<long long>(aids.backlogPosition) + pagesOlder);
  aids.backlogPosition = std::min(wanted, aids.pages.size() - 1);
  graphics::markFrameChanged(engine.display);
}

}  // namespace

std::uint32_t autoAdvanceDelay(std::size_t characters) {
  const std::size_t delay = kAutoAdvanceBase + kAutoAdvancePerCharacter * characters;
  return static_cast<std::uint32_t>(std::min<std::size_t>(delay, kAutoAdvanceLongest));
}

void readingAidsStep(Engine& engine) {
  session::ReadingAids& aids = engine.readingAids;
  if (!heldByClickOnly(engine)) {
    aids.clickWaitTimed = false;
    return;
  }
  notePage(engine);
  const std::uint32_t now = engine.platform.tickCount();
  if (!aids.clickWaitTimed) {
    aids.clickWaitTimed = true;
    aids.clickWaitStart = now;
  }
  if (!aids.autoAdvance || aids.backlogOpen) return;
  if (core::ticksSince(now, aids.clickWaitStart) < autoAdvanceDelay(characterCount(engine.textPage.lines))) return;
  aids.clickWaitTimed = false;
  ordinaryClick(engine);
}

bool routeReadingAids(Engine& engine, const InputEvent& event) {
  session::ReadingAids& aids = engine.readingAids;
  const bool key = event.type == InputEvent::Type::KeyDown;
  if (!aids.backlogOpen) {
    if (engine.textInput.textInputOpen) return false;
    if (key && event.key == Key::A) {
      aids.autoAdvance = !aids.autoAdvance;
      // The delay counts from now.
      aids.clickWaitStart = engine.platform.tickCount();
      graphics::markFrameChanged(engine.display);
      return true;
    }
    const bool opens = (event.type == InputEvent::Type::MouseWheel && event.y > 0) || (key && event.key == Key::PageUp);
    if (!opens) return event.type == InputEvent::Type::MouseWheel || (key && event.key == Key::PageDown);
    // Only while the game waits for a click, so nothing runs underneath.
    if (aids.pages.empty() || !heldByClickOnly(engine)) return true;
    aids.backlogOpen = true;
    aids.backlogPosition = 0;
    graphics::markFrameChanged(engine.display);
    return true;
  }
  switch (event.type) {
    case InputEvent::Type::MouseWheel: scrollBacklog(engine, event.y); return true;
    case InputEvent::Type::KeyDown:
      switch (event.key) {
        case Key::PageUp:
        case Key::Up: scrollBacklog(engine, 1); return true;
        case Key::PageDown:
        case Key::Down: scrollBacklog(engine, -1); return true;
        case Key::Enter: closeBacklog(engine); return true;
        // Esc still ends the game.
        case Key::Escape: return false;
        default: return true;
      }
    case InputEvent::Type::LeftButtonDown:
    case InputEvent::Type::RightButtonDown: closeBacklog(engine); return true;
    case InputEvent::Type::CloseRequest: return false;
    default: return true;
  }
}

void drawReadingAids(Engine& engine, graphics::Surface& frame) {
  const session::ReadingAids& aids = engine.readingAids;
  text::TextRenderer& renderer = engine.defaultText;
  text::DrawStyle style;
  style.pixelHeight = kBacklogCell;
  if (aids.backlogOpen && !aids.pages.empty()) {
    graphics::shadeRect(frame, {0, 0, frame.width(), frame.height()}, 1);
    style.colour = kBacklogText;
    // The chosen page at the bottom, older ones above it while they fit.
    int bottom = frame.height() - kBacklogMargin;
    for (std::size_t back = aids.backlogPosition; back < aids.pages.size() && bottom > kBacklogMargin; ++back) {
      const std::vector<std::string>& page = aids.pages[aids.pages.size() - 1 - back];
      int y = bottom - static_cast<int>(page.size()) * kBacklogLineHeight;
      for (const std::string& line : page) {
        if (y >= kBacklogMargin) renderer.drawText(frame, kBacklogMargin, y, line, style);
        y += kBacklogLineHeight;
      }
      bottom -= static_cast<int>(page.size()) * kBacklogLineHeight + kBacklogLineHeight / 2;
      graphics::fillRect(frame, kBacklogMargin, bottom + kBacklogLineHeight / 4 - 1, frame.width() - 2 * kBacklogMargin,
                         1, kBacklogRule.r, kBacklogRule.g, kBacklogRule.b);
    }
  }
  if (aids.autoAdvance) {
    style.colour = kMarkText;
    const std::string mark = core::sjis("オート");
    renderer.drawText(frame, frame.width() - 8 - renderer.measureWidth(mark, kBacklogCell), 4, mark, style);
  }
}

}  // namespace shell
