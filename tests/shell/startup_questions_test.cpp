// Start-up with a settings file: the questions and notices it switches, the
// caption of every later message box, and the folder-depth limit.
#include <gtest/gtest.h>

#include <fstream>

#include "app/headless_session.h"
#include "core/cp932.h"
#include "support/game_folder.h"
#include "support/game_run.h"

namespace shell {
namespace {

using platform::DisplayMode;
using platform::MessageAnswer;
using testing_support::GameFolder;

// Starts whole games without a real window and checks which message boxes appear, in what order
// and under which caption, and what the answers leave in the engine. Most of the work goes through
// startGame, which writes the scenario and settings files, sets the number of wave devices and
// only then starts the game, since start-up depends on all of them. The tests of a missing
// scenario and of the folder depth build their own session, because startGame always supplies a
// scenario in a folder of its own. The texts here are just the beginnings of the boxes, in UTF-8.
constexpr const char* kAbout = "このソフトは\n";
constexpr const char* kDirectXNotice = "●お楽しみいただく前に";
constexpr const char* kWindowQuestion = "●ゲームモードの設定";
constexpr const char* kMp3Question = "●このゲームはＭＰ３を使用しています。";
constexpr const char* kColourQuestion = "●画面カラーの設定";

// Keeps the run together with the result of its start, so that the boxes and the engine can still
// be looked at after a start that failed.
struct StartedGame {
  testing_support::GameRun run;
  bool started = false;

  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const auto& box : run.platform().messageBoxes()) shown.push_back(box.text);
    return shown;
  }
};

// The defaults describe a packed game with no settings file and two wave devices. The answers go
// to the boxes in the order shown; with none listed, a game can still show its notices and start.
struct GameSetUp {
  std::vector<std::string> settings;  // lines of yume.ini, none: no file
  std::vector<MessageAnswer> answers;
  bool plain = false;
  int waveDevices = 2;
};

// An empty settings list writes no file at all, not an empty one. The lines are given in UTF-8 and
// stored as Shift_JIS with CR LF.
std::unique_ptr<StartedGame> startGame(const GameSetUp& setUp) {
  auto game = std::make_unique<StartedGame>();
  game->run.folder().writeScenario(setUp.plain ? "start.txt" : "start.st1", {});
  if (!setUp.settings.empty()) {
    std::string text;
    for (const std::string& line : setUp.settings) text += core::sjis(line) + "\r\n";
    game->run.folder().writeBytes("Yume.INI", text);
  }
  game->run.platform().setWaveOutputDeviceCount(setUp.waveDevices);
  game->started = game->run.start(setUp.answers);
  return game;
}

TEST(StartupQuestionsTest, SettingsSwitchTheQuestionsAndNoticesAndTheAnswersDecide) {
  // The defaults are the outcome of a plain successful start, so a case spells out just what
  // differs. The mode is optional because a start cancelled at a question ends with no display
  // mode.
  struct Case {
    const char* label;
    GameSetUp setUp;
    std::vector<const char*> shown;  // beginnings, in order
    bool started = true;
    std::optional<DisplayMode> mode = DisplayMode::FullScreen;
    int colourDepth = 16;
    bool mp3NormalPlayback = true;
    bool singleWaveChannelNotice = false;
  };
  // The answers have to match the boxes one for one: in the 24-bit case the two Oks go to the
  // about text and the DirectX notice and the Yes to the colour question. With ＃注意オフ the notice is
  // gone, so in the last case the second answer, Cancel, already meets the colour question.
  const Case cases[] = {
      {"packed, no settings file", {}, {kDirectXNotice}},
      {"window choice, yes",
       {{"＃ウィンドウ選択", "＃注意オフ"}, {MessageAnswer::Yes}},
       {kWindowQuestion},
       true,
       DisplayMode::Windowed},
      {"window choice, no", {{"＃ウインドウ　選択", "＃注意オフ"}, {MessageAnswer::No}}, {kWindowQuestion}},
      {"MP3 question, no",
       {{"＃ウインドウ", "＃注意オフ", "＃ＭＰ３選択"}, {MessageAnswer::No}},
       {kMp3Question},
       true,
       DisplayMode::Windowed,
       16,
       false},
      {"one wave device", {{"＃注意オフ"}, {}, false, 1}, {}, true, DisplayMode::FullScreen, 16, true, true},
      {"one wave device, notice off", {{"＃注意オフ", "＃チャンク"}, {}, false, 1}, {}},
      {"plain, full screen, 24 bits",
       {{}, {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Yes}, true},
       {kAbout, kDirectXNotice, kColourQuestion},
       true,
       DisplayMode::FullScreen,
       24},
      {"plain, windowed: no colour question",
       {{"＃ウインドウ"}, {}, true},
       {kAbout, kDirectXNotice},
       true,
       DisplayMode::Windowed},
      {"plain, cancel ends before any window",
       {{"＃注意オフ"}, {MessageAnswer::Ok, MessageAnswer::Cancel}, true},
       {kAbout, kColourQuestion},
       false,
       std::nullopt},
  };
  for (const Case& test : cases) {
    std::unique_ptr<StartedGame> game = startGame(test.setUp);
    std::vector<std::string> texts = game->texts();
    // Has to stop the test on a mismatch, because the loop indexes the expected list by the number
    // of boxes shown. It also catches a box too many, not just a missing one.
    ASSERT_EQ(texts.size(), test.shown.size()) << test.label;
    for (std::size_t i = 0; i < texts.size(); ++i)
      EXPECT_TRUE(texts[i].starts_with(test.shown[i])) << test.label << ": " << texts[i];
    const Engine& engine = game->run.session().engine();
    EXPECT_EQ(game->started, test.started) << test.label;
    EXPECT_EQ(game->run.session().platform().displayMode(), test.mode) << test.label;
    EXPECT_EQ(engine.display.colourDepth, test.colourDepth) << test.label;
    EXPECT_EQ(engine.sound.mp3NormalPlayback, test.mp3NormalPlayback) << test.label;
    EXPECT_EQ(engine.sound.singleWaveChannelNotice, test.singleWaveChannelNotice) << test.label;
  }
}

TEST(StartupQuestionsTest, TheTitleIsTheCaptionOfEveryMessageBoxAfterIt) {
  // ゲーム名 without its ＃ is an unknown entry, put after the title on purpose: its message already
  // carries the new caption, as does the DirectX notice that follows.
  std::unique_ptr<StartedGame> game = startGame({{"＃ゲームタイトル", "夢の国", "ゲーム名"}, {}});
  const auto& boxes = game->run.session().platform().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "INIファイルの設定ミスです\nゲーム名");
  EXPECT_EQ(boxes[0].title, "夢の国");
  EXPECT_TRUE(boxes[1].text.starts_with(kDirectXNotice));
  EXPECT_EQ(boxes[1].title, "夢の国");
  // The engine holds the title in Shift_JIS, while the boxes above are compared as UTF-8.
  EXPECT_EQ(game->run.session().engine().settings.windowTitle.view(), core::sjis("夢の国"));
}

// The folder has a settings file with a title but no start scenario, so start-up fails before that
// title can become the caption.
TEST(StartupQuestionsTest, MessagesBeforeTheSettingsKeepTheBuiltInTitle) {
  GameFolder folder;
  folder.writeScenario("yume.ini", {"＃ゲームタイトル", "夢の国"});
  EngineOptions options;
  options.gameFolder = folder.path();
  app::HeadlessSession session(std::move(options));
  EXPECT_FALSE(session.start());
  const auto& boxes = session.platform().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "startシナリオがありません");
  EXPECT_EQ(boxes[0].title, session::kBuiltInWindowTitle);
}

// The limit counts the folder's path as Shift_JIS bytes, without a final
// separator: 151 bytes start, 152 end with two messages.
TEST(StartupQuestionsTest, FolderDepthIsMeasuredInShiftJisBytes) {
  GameFolder base;
  // The added 1 is the separator between the base folder and the name made below.
  const std::size_t baseBytes = base.path().string().size() + 1;
  struct Case {
    const char* label;
    std::string folderName;  // UTF-8
    bool started;
  };
  // "ゲ" is 3 bytes in UTF-8 and 2 in Shift_JIS.
  const std::size_t room = 151 - baseBytes;
  // Fills the room exactly in Shift_JIS: with a base path of 40 bytes, baseBytes is 41 and the
  // room 110, which is 55 times "ゲ". An odd room gives its spare byte to the "a".
  std::string japanese = room % 2 ? "a" : "";
  for (std::size_t i = 0; i < room / 2; ++i) japanese += "ゲ";
  const Case cases[] = {
      {"151 bytes", std::string(room, 'a'), true},
      {"152 bytes", std::string(room + 1, 'a'), false},
      {"151 Shift_JIS bytes, more in UTF-8", japanese, true},
  };
  // Makes sure the Japanese path is over the limit when counted in UTF-8, as otherwise its case
  // would pass with either way of counting.
  ASSERT_GT((base.path() / japanese).string().size(), 152u);
  for (const Case& test : cases) {
    const std::filesystem::path path = base.path() / test.folderName;
    std::filesystem::create_directories(path);
    std::ofstream(path / "start.st1").put('\n');
    EngineOptions options;
    // The final separator would bring the 151-byte paths to 152, so they start only if it is left
    // out of the count.
    options.gameFolder = path.string() + "/";
    app::HeadlessSession session(std::move(options));
    EXPECT_EQ(session.start(), test.started) << test.label;
    const auto& boxes = session.platform().messageBoxes();
    if (test.started) {
      EXPECT_EQ(boxes.size(), 1u) << test.label;  // the DirectX notice
    } else {
      ASSERT_EQ(boxes.size(), 2u) << test.label;
      EXPECT_TRUE(boxes[0].text.starts_with("●このゲームのフォルダのある位置が深すぎるか、")) << test.label;
      EXPECT_TRUE(boxes[1].text.starts_with("●安全のため終了します。")) << test.label;
    }
  }
}

}  // namespace
}  // namespace shell
