// The reading aids in whole games: the backlog of pages shown (opened with
// the wheel or Page Up, scrolled, closed past the newest page or by a click,
// the game held meanwhile; at least 200 pages kept), auto-advance (click
// waits end by themselves after a delay that grows with the page) and the
// text hook (each page as it is shown, whichever wait shows it, once, a
// choice's options after its page).
#include "shell/reading_aids.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
  // `menu`, when given, is the game's menu.txt.
  explicit ReadingGame(const std::vector<std::string>& lines, session::TextHook hook = session::TextHook::None,
                       const std::vector<std::string>& menu = {}) {
    folder_.writeScenario("start.txt", lines);
    if (!menu.empty()) folder_.writeScenario("menu.txt", menu);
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

// A question shown with its choice (an option brings in a variable), two
// pages of the same words in the chosen branch, a narration page that only a
// timed wait holds, a last page whose click wait the right-click menu's
// choice leaves and the scenario enters once more, and a choice with no page
// on screen.
const std::vector<std::string> kPagesAtEveryWait = {"＃変数宣言",
                                                    "歩数",
                                                    "",
                                                    "歩数＝３",
                                                    "＃右クリックシナリオ",
                                                    "menu.txt",
                                                    "＃セリフ待ちオフ",
                                                    "どれにする？",
                                                    "",
                                                    "＃選択",
                                                    "左の道",
                                                    "右の道（＃（歩数）＃歩）",
                                                    "",
                                                    "＃0",
                                                    "＃1",
                                                    "＃セリフ",
                                                    "うん。",
                                                    "",
                                                    "＃セリフ",
                                                    "うん。",
                                                    "",
                                                    "＃2",
                                                    "＃＃＃＃",
                                                    "＃文章待ちオフ",
                                                    "しばらく待つ。",
                                                    "",
                                                    "＃時間待ち",
                                                    "500",
                                                    "＃文章オフ",
                                                    "＃セリフ",
                                                    "着いた。",
                                                    "",
                                                    "＃クリック待ち",
                                                    "＃セリフオフ",
                                                    "＃選択",
                                                    "おわる",
                                                    "",
                                                    "＃1",
                                                    "＃＃＃＃",
                                                    "＃クリック待ち"};
const std::vector<std::string> kRightClickMenu = {"＃選択", "ゲームに戻る", "", "＃1", "＃＃＃＃"};

// The backlog's pages in UTF-8, a page's lines joined by line feeds.
std::vector<std::string> backlogTexts(const session::ReadingAids& aids) {
  std::vector<std::string> pages;
  for (const std::vector<std::string>& page : aids.pages) {
    std::string text;
    for (const std::string& line : page) text += (text.empty() ? "" : "\n") + core::shiftJisToUtf8(line);
    pages.push_back(text);
  }
  return pages;
}

TEST(Backlog, TakesEveryPageOnceWhicheverWaitShowsItAndAChoiceWithItsOptions) {
  ReadingGame game(kPagesAtEveryWait, session::TextHook::Clipboard, kRightClickMenu);
  app::HeadlessSession& session = game.session();
  ASSERT_TRUE(game.engine().wait.choiceWait);
  session.key(Key::Down);
  session.key(Key::Enter);
  session.run();
  // A click at once, before any held pass.
  game.next();
  game.next();
  session.wait(600);
  ASSERT_TRUE(game.engine().wait.clickWait);
  session.rightClick(320, 240);
  session.run();
  session.wait(1);
  ASSERT_TRUE(game.engine().callStack.inRightClickScenario);
  session.key(Key::Down);
  session.key(Key::Enter);
  session.run();
  session.wait(1);
  // Back at a click wait on the same page; the backlog opens and closes over it.
  ASSERT_FALSE(game.engine().callStack.inRightClickScenario);
  ASSERT_TRUE(game.engine().wait.clickWait);
  session.wheel(1);
  session.wait(1);
  EXPECT_TRUE(game.aids().backlogOpen);
  session.wheel(-1);
  session.wait(100);
  EXPECT_EQ(game.aids().pages.size(), 5u);
  game.next();
  ASSERT_TRUE(game.engine().wait.choiceWait);

  EXPECT_EQ(backlogTexts(game.aids()),
            (std::vector<std::string>{"どれにする？\n→ 左の道\n→ 右の道（3歩）", "うん。", "うん。", "しばらく待つ。",
                                      "着いた。\n→ ゲームに戻る", "→ おわる"}));
  // The clipboard takes the whole page each time it grows.
  EXPECT_EQ(game.session().platform().clipboardTexts(),
            (std::vector<std::string>{"どれにする？\n→ 左の道\n→ 右の道（3歩）", "うん。", "うん。", "しばらく待つ。",
                                      "着いた。", "着いた。\n→ ゲームに戻る", "→ おわる"}));
}

std::string fileText(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The texts of the state dump's backlogNewestPage.
std::vector<std::string> dumpedNewestPage(const std::string& json) {
  std::vector<std::string> lines;
  const std::size_t key = json.find("\"backlogNewestPage\": [");
  if (key == std::string::npos) return {"<no backlogNewestPage>"};
  const std::size_t end = json.find(']', key);
  for (std::size_t open = json.find('"', json.find('[', key)); open < end; open = json.find('"', open + 1)) {
    const std::size_t close = json.find('"', open + 1);
    lines.push_back(json.substr(open + 1, close - open - 1));
    open = close;
  }
  return lines;
}

// The same game through the headless script, the hook on standard output.
TEST(TextHook, WritesEveryPageOnceWhicheverWaitShowsItAndAChoiceWithItsOptions) {
  testing_support::GameFolder game;
  game.writeScenario("start.txt", kPagesAtEveryWait);
  game.writeScenario("menu.txt", kRightClickMenu);
  testing_support::GameFolder work;
  const std::filesystem::path script = work.path() / "play.script";
  std::ofstream(script) << "answer ok\nanswer ok\nanswer no\nrun\nwait 1\nstate choice\n"
                           "key Down\nkey Enter\nrun\nclick 320 240\nrun\nclick 320 240\nrun\nwait 1\nstate timed\n"
                           "wait 600\n"
                           "rclick 320 240\nrun\nwait 1\nkey Down\nkey Enter\nrun\nwait 1\n"
                           "wheel 1\nwait 1\nwheel -1\nwait 100\nstate reopened\nclick 320 240\nrun\nwait 1\n";
  // Standard output into a file for the run.
  const std::filesystem::path hookFile = work.path() / "hook.txt";
  const int hookOutput = ::open(hookFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(hookOutput, 0);
  std::fflush(stdout);
  const int savedOutput = ::dup(STDOUT_FILENO);
  ::dup2(hookOutput, STDOUT_FILENO);
  EngineOptions options;
  options.gameFolder = game.path();
  options.textHook = session::TextHook::Stdout;
  const int status = app::runHeadlessScript(script, work.path() / "out", std::move(options));
  std::fflush(stdout);
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  ::close(hookOutput);
  const std::string written = fileText(hookFile);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(
      written,
      "どれにする？\n→ 左の道\n→ 右の道（3歩）\n\nうん。\n\nうん。\n\nしばらく待つ。\n\n着いた。\n\n→ ゲームに戻る\n\n"
      "→ おわる\n\n");
  EXPECT_EQ(dumpedNewestPage(fileText(work.path() / "out/choice.json")),
            (std::vector<std::string>{"どれにする？", "→ 左の道", "→ 右の道（3歩）"}));
  EXPECT_EQ(dumpedNewestPage(fileText(work.path() / "out/timed.json")), std::vector<std::string>{"しばらく待つ。"});
  const std::string reopened = fileText(work.path() / "out/reopened.json");
  EXPECT_EQ(dumpedNewestPage(reopened), (std::vector<std::string>{"着いた。", "→ ゲームに戻る"}));
  EXPECT_NE(reopened.find("\"backlogPages\": 5,"), std::string::npos) << reopened;
  const std::string final = fileText(work.path() / "out/final.json");
  EXPECT_EQ(dumpedNewestPage(final), std::vector<std::string>{"→ おわる"});
  EXPECT_NE(final.find("\"backlogPages\": 6,"), std::string::npos) << final;
}

}  // namespace
}  // namespace shell
