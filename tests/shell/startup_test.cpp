// Start-up: folder checks, the mode of play, the questions and the window.
#include <gtest/gtest.h>

#include "support/game_run.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using testing_support::GameRun;

// Runs start-up against small game folders and checks what it decides: plain or packed mode, the
// colour depth, whether a window is made, and the sweep command line. Answers are handed over
// before or with the start, one for each box in the order shown, so their position decides which
// question they reach. The helper reduces every box to its first line, or to its whole text if it
// has no line break, which keeps the expected lists short.
std::vector<std::string> boxTexts(GameRun& game) {
  std::vector<std::string> texts;
  for (const auto& box : game.platform().messageBoxes()) texts.push_back(box.text.substr(0, box.text.find('\n')));
  return texts;
}

TEST(Startup, PlainModeAsksAboutColourInFullScreen) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"＃クリック待ち"}));
  EXPECT_EQ(boxTexts(game), (std::vector<std::string>{"このソフトは", "●お楽しみいただく前に", "●画面カラーの設定"}));
  EXPECT_EQ(game.platform().messageBoxes()[2].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(game.platform().messageBoxes()[0].title, "簡単ゲーム作成アプリケーション 「モノガタリ丸」（Ver 01.71）");
  EXPECT_FALSE(game.engine().shell.packedMode);
  EXPECT_EQ(game.engine().display.colourDepth, 16);
  EXPECT_EQ(game.platform().displayMode(), platform::DisplayMode::FullScreen);
  EXPECT_EQ(game.engine().callStack.currentFileName(), "start.txt");
}

TEST(Startup, TwentyFourBitColourAndCancel) {
  GameRun yes;
  yes.folder().writeScenario("start.txt", {"＃クリック待ち"});
  // The third answer goes to the colour question: Yes gives 24 bits, which are the 3 bytes per
  // pixel checked below.
  ASSERT_TRUE(yes.start({MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Yes}));
  EXPECT_EQ(yes.engine().display.colourDepth, 24);
  EXPECT_EQ(yes.engine().display.backSurface.format().bytesPerPixel, 3);

  GameRun cancel;
  cancel.folder().writeScenario("start.txt", {"＃クリック待ち"});
  EXPECT_FALSE(cancel.start({MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Cancel}));
  EXPECT_FALSE(cancel.platform().displayMode().has_value());  // no window was made
}

TEST(Startup, PackedGameWinsOverPlainAndAsksNoColour) {
  GameRun game;
  // An empty file will do: its presence alone selects packed mode, even with a plain scenario
  // beside it.
  game.folder().writeBytes("start.st1", "");
  game.folder().writeScenario("start.txt", {"＃クリック待ち"});
  ASSERT_TRUE(game.start({}));
  EXPECT_TRUE(game.engine().shell.packedMode);
  EXPECT_EQ(game.engine().callStack.currentFileName(), "start.st1");
  EXPECT_EQ(boxTexts(game), (std::vector<std::string>{"●お楽しみいただく前に"}));
  EXPECT_EQ(game.engine().display.colourDepth, 16);
}

TEST(Startup, MissingStartScenarioStops) {
  GameRun game;
  game.folder().writeBytes("start.txt/inner", "");  // a folder named start.txt is no scenario
  EXPECT_FALSE(game.start({}));
  EXPECT_EQ(boxTexts(game), (std::vector<std::string>{"startシナリオがありません"}));
  EXPECT_FALSE(game.platform().displayMode().has_value());
}

TEST(Startup, FolderPathOfMoreThan151BytesIsRefused) {
  for (std::size_t length : {151u, 152u}) {
    GameRun game;
    std::filesystem::path folder = game.folder().path();
    const std::size_t base = folder.string().size() + 1;
    ASSERT_LT(base, length);
    folder /= std::string(length - base, 'd');
    std::filesystem::create_directories(folder);
    game.folder().writeScenario(folder.filename().string() + "/start.txt", {"＃クリック待ち"});
    ASSERT_EQ(folder.string().size(), length);

    EngineOptions options;
    options.gameFolder = folder;
    app::HeadlessSession session(options);
    for (MessageAnswer answer : testing_support::kPlainStartAnswers) session.answer(answer);
    const bool started = session.start();
    EXPECT_EQ(started, length == 151) << length;
    EXPECT_EQ(session.startOutcome(),
              length == 151 ? shell::StartupResult::Outcome::Run : shell::StartupResult::Outcome::FolderTooDeep)
        << length;
    if (length == 152) {
      ASSERT_EQ(session.platform().messageBoxes().size(), 2u);
      EXPECT_TRUE(session.platform().messageBoxes()[1].text.starts_with("●安全のため終了します。"));
    }
  }
}

TEST(Startup, SweepCommandLineInAnyLetterCase) {
  struct Case {
    const char* commandLine;
    shell::StartupResult::Outcome outcome;
    long long processId;
  };
  // The word must be followed by a blank, and several blanks are accepted. "/sweep1234" has none,
  // so it is an ordinary start and the process number stays 0.
  const Case cases[] = {
      // Numbers above the system's largest process number: the sweep's
      // process has ended, so it does not wait.
      {"/sweep 99999999", shell::StartupResult::Outcome::Sweep, 99999999},
      {"/SwEeP   99999998", shell::StartupResult::Outcome::Sweep, 99999998},
      {"/sweep1234", shell::StartupResult::Outcome::Run, 0},
  };
  for (const Case& c : cases) {
    GameRun game;
    game.folder().writeBytes("start.st1", "");
    EngineOptions options;
    options.gameFolder = game.folder().path();
    app::HeadlessSession session(options);
    // Calls startUp directly, because the test needs to pass a command line and see the whole
    // result.
    shell::StartupResult result = shell::startUp(session.engine(), c.commandLine);
    EXPECT_EQ(result.outcome, c.outcome) << c.commandLine;
    EXPECT_EQ(result.sweepProcessId, c.processId) << c.commandLine;
  }
}

}  // namespace
