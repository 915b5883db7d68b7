// The reading aids in whole games: the backlog of pages shown (opened with
// the wheel or Page Up, scrolled, closed past the newest page or by a click,
// the game held meanwhile; at least 200 pages kept), auto-advance (click
// waits end by themselves after a delay that grows with the page) and the
// text hook (each page as it is shown).
#include "shell/reading_aids.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/cp932.h"
#include "support/game_folder.h"
#include "support/game_run.h"

namespace shell {
namespace {

using platform::Key;

// A speech block per page, each ending in a click wait, then a final wait.
std::vector<std::string> speechPages(const std::vector<std::string>& pages) {
  std::vector<std::string> lines;
  for (const std::string& page : pages) {
    lines.push_back("＃セリフ");
    lines.push_back(page);
    lines.push_back("");
  }
  lines.push_back("＃クリック待ち");
  return lines;
}

class ReadingGame {
 public:
  explicit ReadingGame(const std::vector<std::string>& lines, session::TextHook hook = session::TextHook::None) {
    folder_.writeScenario("start.txt", lines);
    EngineOptions options;
    options.gameFolder = folder_.path();
    options.textHook = hook;
    session_ = testing_support::playPlainSession(std::move(options));
    session_->wait(1);
  }

  app::HeadlessSession& session() { return *session_; }
  const session::ReadingAids& aids() { return session_->engine().readingAids; }
  const Engine& engine() { return session_->engine(); }
  void next() {
    session_->click(320, 240);
    session_->run();
    session_->wait(1);
  }
  std::string page(std::size_t index) {
    std::string text;
    for (const std::string& line : aids().pages[index]) text += core::shiftJisToUtf8(line);
    return text;
  }

 private:
  testing_support::GameFolder folder_;
  std::unique_ptr<app::HeadlessSession> session_;
};

TEST(Backlog, OpensOverTheHeldGameScrollsAndCloses) {
  ReadingGame game(speechPages({"一頁目", "二頁目", "三頁目"}));
  game.next();
  game.next();
  ASSERT_EQ(game.aids().pages.size(), 3u);
  EXPECT_EQ(game.page(0), "一頁目");
  EXPECT_EQ(game.page(2), "三頁目");

  const int line = game.engine().currentLine;
  app::HeadlessSession& session = game.session();
  session.wheel(1);
  session.wait(1);
  EXPECT_TRUE(game.aids().backlogOpen);
  EXPECT_EQ(game.aids().backlogPosition, 0u);
  // Older pages, no further than the first.
  session.wheel(1);
  session.key(Key::PageUp);
  session.wheel(5);
  session.wait(1);
  EXPECT_EQ(game.aids().backlogPosition, 2u);
  // A click closes it and does not reach the game.
  session.click(320, 240);
  session.wait(1);
  EXPECT_FALSE(game.aids().backlogOpen);
  EXPECT_EQ(game.engine().currentLine, line);
  EXPECT_TRUE(game.engine().wait.clickWait);

  // Page Up opens it too; the wheel down past the newest page closes it.
  session.key(Key::PageUp);
  session.wheel(1);
  session.wait(1);
  EXPECT_EQ(game.aids().backlogPosition, 1u);
  session.wheel(-1);
  session.wait(1);
  EXPECT_TRUE(game.aids().backlogOpen);
  session.wheel(-1);
  session.wait(1);
  EXPECT_FALSE(game.aids().backlogOpen);
  EXPECT_EQ(game.engine().currentLine, line);
  // Nothing of the game changed: the next click goes on as before.
  game.next();
  EXPECT_GT(game.engine().currentLine, line);
}

TEST(Backlog, KeepsTheLatestPagesBeyondTwoHundred) {
  std::vector<std::string> pages;
  for (int page = 1; page <= 260; ++page) pages.push_back("頁" + std::to_string(page));
  ReadingGame game(speechPages(pages));
  for (int click = 1; click < 260; ++click) game.next();
  ASSERT_EQ(game.aids().pages.size(), session::kBacklogPages);
  EXPECT_GE(session::kBacklogPages, 200u);
  EXPECT_EQ(game.page(0), "頁" + std::to_string(260 - session::kBacklogPages + 1));
  EXPECT_EQ(game.page(session::kBacklogPages - 1), "頁260");
}

TEST(AutoAdvance, ClickWaitsEndAfterADelayThatGrowsWithThePage) {
  const std::string shortPage = "短い";
  const std::string longPage = "これはずっと長い頁で、読むのに時間がかかります";
  ReadingGame game(speechPages({shortPage, longPage}));
  app::HeadlessSession& session = game.session();
  session.key(Key::A);
  session.run();
  ASSERT_TRUE(game.aids().autoAdvance);
  const std::uint32_t shortDelay = autoAdvanceDelay(2);
  const std::uint32_t longDelay = autoAdvanceDelay(23);
  EXPECT_GT(longDelay, shortDelay);

  const int firstWait = game.engine().currentLine;
  session.wait(shortDelay - 10);
  EXPECT_EQ(game.engine().currentLine, firstWait);
  session.wait(20);
  const int secondWait = game.engine().currentLine;
  EXPECT_GT(secondWait, firstWait);
  EXPECT_TRUE(game.engine().wait.clickWait);
  session.wait(longDelay - 20);
  EXPECT_EQ(game.engine().currentLine, secondWait);
  session.wait(20);
  EXPECT_GT(game.engine().currentLine, secondWait);

  // Off again: the wait stays.
  session.key(Key::A);
  session.run();
  const int held = game.engine().currentLine;
  session.wait(autoAdvanceDelay(100) + 100);
  EXPECT_EQ(game.engine().currentLine, held);
}

TEST(AutoAdvance, LeavesChoicesAndTheErrorScreenToThePlayer) {
  ReadingGame game({"＃ミス", "＃クリック待ち"});
  ASSERT_TRUE(game.engine().wait.errorStop);
  game.session().key(Key::A);
  game.session().wait(autoAdvanceDelay(100) + 100);
  EXPECT_TRUE(game.engine().wait.errorStop);
}

TEST(TextHook, EachPageGoesToTheClipboardAsItIsShown) {
  ReadingGame game(speechPages({"一頁目", "二頁目"}), session::TextHook::Clipboard);
  const auto& texts = game.session().platform().clipboardTexts();
  EXPECT_EQ(texts, (std::vector<std::string>{"一頁目"}));
  game.next();
  game.session().wait(100);
  EXPECT_EQ(texts, (std::vector<std::string>{"一頁目", "二頁目"}));
}

// Standard output on a non-blocking pipe its reader has left full: the page
// that finds no room is left out, and the hook writes the next page once the
// reader has caught up.
TEST(TextHook, AFullNonBlockingPipeLeavesOutOnlyThePagesThatFindNoRoom) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  for (int end : ends) ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
  char filler[4096] = {};
  std::size_t filled = 0;
  for (ssize_t count; (count = ::write(ends[1], filler, sizeof filler)) > 0;) filled += static_cast<std::size_t>(count);
  std::fflush(stdout);
  const int savedOutput = ::dup(STDOUT_FILENO);
  ::dup2(ends[1], STDOUT_FILENO);

  ReadingGame game(speechPages({"一頁目", "二頁目"}), session::TextHook::Stdout);
  std::size_t drained = 0;
  for (ssize_t count; (count = ::read(ends[0], filler, sizeof filler)) > 0;) drained += static_cast<std::size_t>(count);
  game.next();
  game.session().wait(100);
  std::fflush(stdout);
  std::string written;
  for (ssize_t count; (count = ::read(ends[0], filler, sizeof filler)) > 0;) written.append(filler, count);
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  ::close(ends[0]);
  ::close(ends[1]);

  EXPECT_EQ(drained, filled);
  EXPECT_EQ(written, "二頁目\n\n");
  EXPECT_FALSE(game.aids().textHookFailed);
}

}  // namespace
}  // namespace shell
