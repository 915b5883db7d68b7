// Skip mode: the text of the pages read (exact, damaged), Tab's press and
// hold, skipping over read pages to the first unread one, over all pages
// with --skip all, finishing typed text, stopping at a choice and at the
// error screen, and the file of the pages read in the user's data folder
// (written when a page is first read, then at most every ten seconds, and
// at the end; a damaged one said once and replaced).
#include "shell/skip_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/cp932.h"
#include "shell/read_pages_text.h"
#include "support/data_home.h"
#include "support/game_folder.h"
#include "support/game_run.h"

namespace shell {
namespace {

using platform::Key;
using testing_support::DataHome;
using testing_support::GameFolder;

constexpr std::string_view kHeading = "# monogatari: the pages read, by scenario file and line\n";

TEST(ReadPagesText, WritesRangesPerFileAndReadsThemBack) {
  session::ReadPages read;
  for (int line : {2, 3, 4, 9, 4509}) markPageRead(read, readPagesFileKey(core::sjis("Start.TXT")), line);
  markPageRead(read, readPagesFileKey(core::sjis("第二章.txt")), 0);
  // Out of a scenario's lines, and a name the text could not give back.
  EXPECT_FALSE(markPageRead(read, "start.txt", 4510));
  EXPECT_FALSE(markPageRead(read, "a:b.txt", 1));
  EXPECT_FALSE(markPageRead(read, "start.txt", 3));
  const std::string text = formatReadPages(read);
  EXPECT_EQ(text, std::string(kHeading) + "start.txt: 2-4 9 4509\n" + "第二章.txt: 0\n");
  std::string problem;
  const std::optional<session::ReadPages> back = parseReadPages(text, problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->pageCount, 6);
  EXPECT_EQ(back->linesByFile, read.linesByFile);
  // Any letter case finds the page.
  EXPECT_TRUE(pageRead(*back, readPagesFileKey(core::sjis("START.txt")), 9));
  EXPECT_FALSE(pageRead(*back, "start.txt", 5));
}

TEST(ReadPagesText, RefusesWhatIsNotSuchAList) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {"no name", ": 1 2", "line 1 names no scenario file"},
      {"no colon", "# x\nstart.txt 1", "line 2 names no scenario file"},
      {"a word", "start.txt: 1 two", "not a line or range of lines: \"two\""},
      {"a range backwards", "start.txt: 9-3", "\"9-3\""},
      {"past the last line", "start.txt: 4510", "\"4510\""},
      {"below 0", "start.txt: -1", "\"-1\""},
      {"binary", std::string("\x01\xFF\x00:", 4) + "\x02", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_FALSE(parseReadPages(c.text, problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  std::string many;
  for (std::size_t file = 0; file <= kReadFilesMost; ++file) many += std::to_string(file) + ".txt: 1\n";
  std::string problem;
  EXPECT_FALSE(parseReadPages(many, problem));
  EXPECT_NE(problem.find("more than 1000"), std::string::npos) << problem;
}

// Pages "1頁目" to "N頁目", each a speech block ending in a click wait, then
// `after`.
std::vector<std::string> speechPages(int count, const std::vector<std::string>& after = {"＃クリック待ち"}) {
  std::vector<std::string> lines;
  for (int page = 1; page <= count; ++page) {
    lines.push_back("＃セリフ");
    lines.push_back(std::to_string(page) + "頁目");
    lines.push_back("");
  }
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

// The line that page N's click wait holds at: the one after the empty line that
// ends its block.
int pageLine(int page) { return 3 * page; }

// One run of the game in `folder`, keeping the pages read as the window does.
class SkipGame {
 public:
  explicit SkipGame(const GameFolder& folder, session::SkipScope scope = session::SkipScope::ReadOnly) {
    EngineOptions options;
    options.gameFolder = folder.path();
    options.keepPlayerSettings = true;
    options.skipScope = scope;
    session_ = testing_support::playPlainSession(std::move(options));
    session_->wait(1);
  }

  app::HeadlessSession& session() { return *session_; }
  const Engine& engine() { return session_->engine(); }
  const session::SkipMode& skip() { return session_->engine().skipMode; }
  void next() {
    session_->click(320, 240);
    session_->run();
    session_->wait(1);
  }
  std::string newestPage() {
    const auto& pages = engine().readingAids.pages;
    return pages.empty() || pages.back().empty() ? "" : core::shiftJisToUtf8(pages.back().back());
  }

 private:
  std::unique_ptr<app::HeadlessSession> session_;
};

class SkipModeTest : public ::testing::Test {
 protected:
  std::filesystem::path readFile() const {
    return data_.path() / "monogatari" / game_.path().filename() / kReadPagesFileName;
  }
  std::string readText() const {
    std::ostringstream text;
    text << std::ifstream(readFile(), std::ios::binary).rdbuf();
    return text.str();
  }
  void writeReadText(const std::string& text) const {
    std::filesystem::create_directories(readFile().parent_path());
    std::ofstream(readFile(), std::ios::binary) << text;
  }
  std::string pagesText(const std::vector<int>& pages) const {
    std::string text = std::string(kHeading) + "start.txt:";
    for (int page : pages) text += " " + std::to_string(pageLine(page));
    return text + "\n";
  }

  DataHome data_;
  GameFolder game_;
};

TEST_F(SkipModeTest, SkipsThePagesReadInAnEarlierRunAndStopsAtTheFirstUnreadOne) {
  game_.writeScenario("start.txt", speechPages(6));
  {
    SkipGame first(game_);
    first.next();
    first.next();
    // Pages 1 and 2 read, page 3 on screen: it counts as read at the end.
    EXPECT_EQ(first.engine().currentLine, pageLine(3));
    first.session().shutDown();
  }
  EXPECT_EQ(readText(), std::string(kHeading) + "start.txt: 3 6 9\n");
  SkipGame second(game_);
  EXPECT_EQ(second.skip().read.pageCount, 3);
  second.session().key(Key::Tab);
  second.session().wait(1);
  EXPECT_EQ(second.engine().currentLine, pageLine(4));
  EXPECT_EQ(second.newestPage(), "4頁目");
  EXPECT_FALSE(second.skip().active);
  EXPECT_TRUE(second.engine().wait.clickWait);
  // The state dump says so.
  const std::string state = second.session().stateJson();
  for (const char* field : {R"("skipping": false)", R"("readPages": 3)", R"("readFiles": 1)", R"("scope": "read")"})
    EXPECT_NE(state.find(field), std::string::npos) << field;
}

TEST_F(SkipModeTest, AllTextRunsThroughUnreadPagesAndTypedTextToAChoiceWithoutCountingThemRead) {
  std::vector<std::string> lines = {"＃一文字", "＃セリフ", "打ち込まれる長い一行の文です", "", "＃文字オフ"};
  const std::vector<std::string> pages =
      speechPages(4, {"＃選択", "はい", "いいえ", "", "＃1", "＃2", "＃＃＃＃", "＃クリック待ち"});
  lines.insert(lines.end(), pages.begin(), pages.end());
  game_.writeScenario("start.txt", lines);
  SkipGame game(game_, session::SkipScope::All);
  ASSERT_TRUE(game.engine().typewriter.typingActive);
  game.session().key(Key::Tab);
  // Fourteen characters would take more than half a second typed.
  game.session().wait(2);
  EXPECT_TRUE(game.engine().wait.choiceWait);
  EXPECT_EQ(game.newestPage(), "→ いいえ");
  EXPECT_FALSE(game.skip().active);
  EXPECT_EQ(game.skip().read.pageCount, 0);
}

TEST_F(SkipModeTest, StopsAtTheErrorScreen) {
  writeReadText(pagesText({1, 2, 3}));
  game_.writeScenario("start.txt", speechPages(3, {"＃ない命令", "＃クリック待ち"}));
  SkipGame game(game_);
  game.session().key(Key::Tab);
  game.session().wait(5);
  EXPECT_TRUE(game.engine().wait.errorStop);
  EXPECT_FALSE(game.skip().active);
}

TEST_F(SkipModeTest, AShortPressTogglesAndAHeldTabSkipsUntilItsRelease) {
  // Pages 1 and 2, a timed wait that holds skip mode long enough to look at
  // it, pages 3 and 4 (held at lines 11 and 14), then a click wait not read
  // yet (held at line 15).
  std::vector<std::string> scenario = speechPages(2, {"＃時間待ち", "2000"});
  for (const char* line : {"＃セリフ", "3頁目", "", "＃セリフ", "4頁目", "", "＃クリック待ち"})
    scenario.push_back(line);
  game_.writeScenario("start.txt", scenario);
  struct Case {
    const char* name;
    std::uint32_t heldFor;
    bool pressedAgain;
    bool skippingInTheWait;
    int lineAfterTheWait;
  };
  const Case cases[] = {
      {"a press turns it on", 0, false, true, 15},
      {"a second press turns it off", 0, true, false, 11},
      {"held, it ends at the release", 2 * session::kSkipHoldMilliseconds, false, false, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeReadText(std::string(kHeading) + "start.txt: 3 6 11 14\n");
    SkipGame game(game_);
    ASSERT_EQ(game.engine().currentLine, pageLine(1));
    if (c.heldFor == 0)
      game.session().key(Key::Tab);
    else
      game.session().hold(Key::Tab, c.heldFor);
    game.session().wait(1);
    if (c.pressedAgain) game.session().key(Key::Tab);
    game.session().wait(1);
    EXPECT_TRUE(game.engine().wait.timerWait);
    EXPECT_EQ(game.skip().active, c.skippingInTheWait);
    game.session().wait(2500);
    EXPECT_EQ(game.engine().currentLine, c.lineAfterTheWait);
    EXPECT_FALSE(game.skip().active);
    game.session().shutDown();
  }
}

TEST_F(SkipModeTest, TheFileIsWrittenAtTheFirstPageReadThenAtMostEveryTenSecondsAndAtTheEnd) {
  game_.writeScenario("start.txt", speechPages(4));
  SkipGame game(game_);
  EXPECT_FALSE(std::filesystem::exists(readFile()));
  game.next();
  EXPECT_EQ(readText(), pagesText({1}));
  game.next();
  game.next();
  EXPECT_EQ(readText(), pagesText({1}));
  game.session().wait(10000);
  EXPECT_EQ(readText(), pagesText({1, 2, 3}));
  game.session().shutDown();
  EXPECT_EQ(readText(), pagesText({1, 2, 3, 4}));
  // Only the data folder is written.
  EXPECT_FALSE(std::filesystem::exists(game_.path() / kReadPagesFileName));
}

TEST_F(SkipModeTest, ADamagedFileIsSaidOnceCountsAsEmptyAndIsReplaced) {
  writeReadText(std::string(kHeading) + "start.txt: 2 5-x\n");
  game_.writeScenario("start.txt", speechPages(3));
  testing::internal::CaptureStderr();
  SkipGame game(game_);
  game.session().key(Key::Tab);
  game.session().wait(5);
  game.next();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(readFile().string() + " line 2: not a line or range of lines: \"5-x\"; every page counts as unread"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("monogatari:"), said.rfind("monogatari:")) << said;
  // Nothing counted as read: skip mode stopped at the first page.
  EXPECT_EQ(game.engine().currentLine, pageLine(2));
  EXPECT_FALSE(game.skip().active);
  game.session().shutDown();
  EXPECT_EQ(readText(), pagesText({1, 2}));
}

}  // namespace
}  // namespace shell
