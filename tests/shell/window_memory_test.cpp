// The window kept for each game: its text, the file of the data folder
// written once the window has held still and at the end, read on the next
// run (its rectangle to the platform, its full-screen state against the
// game's yume.ini), and damaged files.
#include "shell/window_memory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/headless_session.h"
#include "core/cp932.h"
#include "shell/window_memory_text.h"
#include "support/data_home.h"
#include "support/game_folder.h"

namespace shell {
namespace {

using platform::DisplayMode;
using platform::MessageAnswer;
using platform::WindowState;
using testing_support::DataHome;
using testing_support::GameFolder;

TEST(WindowMemoryText, ReadsWhatItWritesAndSkipsWhatItNeedNotKnow) {
  struct Case {
    const char* name;
    std::string text;
    WindowState state;
  };
  const Case cases[] = {
      {"as written", formatWindowText({-40, 25, 1280, 960, true}), {-40, 25, 1280, 960, true}},
      {"CR LF, blanks and comments",
       "# mine\r\n\r\n x = 3 \r\ny=4\r\nwidth = 640\r\nheight= 480\r\nfull-screen = no",
       {3, 4, 640, 480, false}},
      {"names of a later version",
       "x = 0\ny = 0\nwidth = 800\nheight = 600\nfull-screen = yes\nmaximised = no\n",
       {0, 0, 800, 600, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const std::optional<WindowState> state = parseWindowText(c.text, problem);
    ASSERT_TRUE(state) << problem;
    EXPECT_EQ(*state, c.state);
  }
}

TEST(WindowMemoryText, RefusesAStateItCannotTrust) {
  const std::string rest = "y = 0\nwidth = 640\nheight = 480\nfull-screen = no\n";
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {"not a number", "x = left\n" + rest, "line 1: x is not a whole number"},
      {"a width of nothing", "x = 0\ny = 0\nwidth = 0\nheight = 480\nfull-screen = no", "line 3: width is not"},
      {"a height too large", "x = 0\ny = 0\nwidth = 640\nheight = 70000\nfull-screen = no", "line 4: height"},
      {"beyond int", "x = 99999999999\n" + rest, "line 1: x"},
      {"full screen neither yes nor no", "x = 0\ny = 0\nwidth = 640\nheight = 480\nfull-screen = 1", "line 5"},
      {"no equals sign", "x 0\n" + rest, "line 1: not \"name = value\""},
      {"a name missing", "x = 0\ny = 0\nheight = 480\nfull-screen = no", "no width"},
      {"full screen missing", "x = 0\ny = 0\nwidth = 640\nheight = 480", "no full-screen"},
      {"empty", "", "no x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_FALSE(parseWindowText(c.text, problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

class WindowMemoryTest : public ::testing::Test {
 protected:
  std::filesystem::path windowFile() const {
    return data_.path() / "monogatari" / game_.path().filename() / kWindowFileName;
  }
  void writeWindowFile(const std::string& text) const {
    std::filesystem::create_directories(windowFile().parent_path());
    std::ofstream(windowFile(), std::ios::binary) << text;
  }
  std::optional<WindowState> keptState() const {
    std::ostringstream text;
    text << std::ifstream(windowFile(), std::ios::binary).rdbuf();
    std::string problem;
    return parseWindowText(text.str(), problem);
  }
  // A plain game waiting for a click, with these lines of yume.ini besides
  // the notice's; `answers` after the about message's.
  std::unique_ptr<app::HeadlessSession> play(std::vector<std::string> settings, std::vector<MessageAnswer> answers,
                                             bool keep = true) {
    game_.writeScenario("start.txt", {"＃クリック待ち"});
    std::string text = core::sjis("＃注意オフ") + "\r\n";
    for (const std::string& line : settings) text += core::sjis(line) + "\r\n";
    game_.writeBytes("yume.ini", text);
    EngineOptions options;
    options.gameFolder = game_.path();
    options.keepPlayerSettings = keep;
    auto session = std::make_unique<app::HeadlessSession>(std::move(options));
    session->answer(MessageAnswer::Ok);
    for (MessageAnswer answer : answers) session->answer(answer);
    EXPECT_TRUE(session->start());
    session->run();
    return session;
  }

  DataHome data_;
  GameFolder game_;
};

TEST_F(WindowMemoryTest, AMovedWindowIsKeptOnceItHoldsStillAndTheNextRunOpensThere) {
  {
    auto game = play({"＃ウィンドウ"}, {});
    game->platform().placeWindow({100, 50, 900, 700, false});
    game->wait(session::kWindowSettleMilliseconds / 2);
    // Still being dragged: a new place before it settled.
    game->platform().placeWindow({120, 60, 900, 700, false});
    game->wait(session::kWindowSettleMilliseconds - 100);
    EXPECT_FALSE(std::filesystem::exists(windowFile()));
    game->wait(200);
    EXPECT_EQ(keptState(), (WindowState{120, 60, 900, 700, false}));
    // Full screen just before the end is written at the end.
    game->platform().placeWindow({120, 60, 900, 700, true});
    game->wait(1);
    game->shutDown();
    EXPECT_EQ(keptState(), (WindowState{120, 60, 900, 700, true}));
  }
  // The game folder is never written for it.
  EXPECT_FALSE(std::filesystem::exists(game_.path() / kWindowFileName));
  auto again = play({"＃ウィンドウ"}, {});
  EXPECT_EQ(again->platform().windowState(), (WindowState{120, 60, 900, 700, true}));
  EXPECT_EQ(again->platform().displayMode(), DisplayMode::FullScreen);
  // The game's own mode is still the one yume.ini gives.
  EXPECT_TRUE(again->engine().display.windowed);
}

TEST_F(WindowMemoryTest, AKeptStateWinsOverYumeIniButNotOverTheAnswerToTheGamesQuestion) {
  const std::string kept = "x = 0\ny = 0\nwidth = 1280\nheight = 960\nfull-screen = ";
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::vector<std::string> settings;
    std::vector<MessageAnswer> answers;
    DisplayMode opened;
  };
  const std::vector<MessageAnswer> noColourQuestion;
  const Case cases[] = {
      {"first start, a window", std::nullopt, {"＃ウィンドウ"}, noColourQuestion, DisplayMode::Windowed},
      {"first start, full screen", std::nullopt, {}, {MessageAnswer::No}, DisplayMode::FullScreen},
      {"kept full screen, yume.ini a window",
       kept + "yes",
       {"＃ウィンドウ"},
       noColourQuestion,
       DisplayMode::FullScreen},
      {"kept window, yume.ini full screen", kept + "no", {}, {MessageAnswer::No}, DisplayMode::Windowed},
      {"kept full screen, the player answers window",
       kept + "yes",
       {"＃ウィンドウ選択"},
       {MessageAnswer::Yes},
       DisplayMode::Windowed},
      {"kept window, the player answers full screen",
       kept + "no",
       {"＃ウィンドウ選択"},
       {MessageAnswer::No, MessageAnswer::No},
       DisplayMode::FullScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(windowFile());
    if (c.file) writeWindowFile(*c.file);
    auto game = play(c.settings, c.answers);
    EXPECT_EQ(game->platform().displayMode(), c.opened);
  }
}

TEST_F(WindowMemoryTest, ADamagedFileIsNamedOnceAndTheWindowOpensAtItsFirstSize) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"a bad number", "x = 0\ny = 0\nwidth = wide\nheight = 480\nfull-screen = no\n", "line 3: width"},
      {"a name missing", "x = 0\ny = 0\nwidth = 640\n", "no height"},
      {"larger than a settings file can be", std::string(5000, '#'), "is larger than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeWindowFile(c.text);
    testing::internal::CaptureStderr();
    auto game = play({}, {MessageAnswer::No});
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string line = windowFile().string() + " " + c.reason;
    ASSERT_NE(told.find(line), std::string::npos) << told;
    EXPECT_EQ(told.find(line), told.rfind(windowFile().string()));
    EXPECT_EQ(game->platform().windowState(), (WindowState{0, 0, 640, 480, true}));
    // The next change writes a good file over the damaged one.
    game->platform().placeWindow({10, 20, 800, 600, false});
    game->wait(session::kWindowSettleMilliseconds + 100);
    EXPECT_EQ(keptState(), (WindowState{10, 20, 800, 600, false}));
  }
}

TEST_F(WindowMemoryTest, ARunThatKeepsNoSettingsNeitherReadsNorWritesTheFile) {
  writeWindowFile("x = 5\ny = 5\nwidth = 800\nheight = 600\nfull-screen = yes\n");
  auto game = play({"＃ウィンドウ"}, {}, false);
  EXPECT_EQ(game->platform().displayMode(), DisplayMode::Windowed);
  EXPECT_EQ(game->platform().windowState(), (WindowState{0, 0, 640, 480, false}));
  game->platform().placeWindow({10, 20, 1000, 750, false});
  game->wait(session::kWindowSettleMilliseconds + 100);
  game->shutDown();
  EXPECT_EQ(keptState(), (WindowState{5, 5, 800, 600, true}));
}

}  // namespace
}  // namespace shell
