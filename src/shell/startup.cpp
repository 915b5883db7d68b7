// The start-up steps in their order; "stop" ends the program with code 0.
#include "shell/startup.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/data_folder.h"
#include "assets/packed_keys.h"
#include "assets/sweep_command.h"
#include "assets/work_files.h"
#include "commands/assets/sweep_process.h"
#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "commands/script/scenario_loader.h"
#include "commands/text/font_folder.h"
#include "commands/text/text_commands.h"
#include "core/cp932.h"
#include "shell/notice_board.h"
#include "shell/notices.h"
#include "shell/player_volume.h"
#include "shell/settings_file.h"
#include "shell/shutdown.h"
#include "shell/window_memory.h"

namespace shell {
namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

constexpr std::size_t kMaxFolderPathBytes = 151;

MessageAnswer ask(Engine& engine, const std::string& textUtf8, MessageButtons buttons) {
  return engine.platform.showMessageBox(core::shiftJisToUtf8(engine.settings.windowTitle.view()), textUtf8, buttons);
}

// A game folder nested too deeply leaves no room for the names scenarios use.
// The path is measured in Shift_JIS, as the games' own platform spelled it.
// The boxes are the kit's; the terminal line tells the player what was measured.
bool checkFolderDepth(Engine& engine) {
  std::string folder = engine.assets.gameFolder.root().string();
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  const std::size_t bytes = core::utf8ToShiftJis(folder).size();
  if (bytes <= kMaxFolderPathBytes) return true;
  std::fprintf(stderr, "monogatari: %s: the game folder's path is %zu bytes in Shift_JIS, more than the limit of %zu\n",
               folder.c_str(), bytes, kMaxFolderPathBytes);
  ask(engine,
      "●このゲームのフォルダのある位置が深すぎるか、\n間に長い名前のフォルダをはさんでいます。\n\n"
      "ゲームのフォルダを「ﾃﾞｽｸﾄｯﾌﾟ」などの\n浅い階層に移動する事をお勧めします。",
      MessageButtons::Ok);
  ask(engine,
      "●安全のため終了します。\n\n終了後にゲームのフォルダを「ﾃﾞｽｸﾄｯﾌﾟ」などの\n"
      "浅い階層に移動してからプレイしてください。",
      MessageButtons::Ok);
  return false;
}

// Packed games start from "start.st1"; a folder with only "start.txt" is a
// game under development and starts in plain mode.
bool detectStartScenario(Engine& engine) {
  auto& levelZero = engine.callStack.fileNames[0];
  const assets::GameFolderResolver& folder = engine.assets.gameFolder;
  if (folder.isFile("start.st1")) {
    engine.shell.packedMode = true;
    engine.assets.setPackedExtensions();
    levelZero.assign("start.st1");
    assets::settleScenarioByteKey(engine.assets);
    return true;
  }
  if (folder.isFile("start.txt")) {
    levelZero.assign("start.txt");
    return true;
  }
  ask(engine, "startシナリオがありません", MessageButtons::Ok);
  return false;
}

void showAboutMessage(Engine& engine) {
  ask(engine,
      "このソフトは\n簡単ゲーム作成アプリケーション \n「モノガタリ丸Ver 1.71」を使用しています。\n\n"
      "この実行環境は monogatari です。\n"
      "当時のゲームを今のデスクトップで遊ぶための、独自に作られたランタイムです。\n",
      MessageButtons::Ok);
}

void askStartupQuestions(Engine& engine) {
  session::GameSettings& settings = engine.settings;
  if (settings.windowMode == session::WindowMode::Ask) {
    MessageAnswer answer = ask(engine,
                               "●ゲームモードの設定\n\nゲームをウインドウ・タイプでプレイしますか？\n\n"
                               "（いいえを選ぶと全画面モードになります）\n\n",
                               MessageButtons::YesNo);
    settings.windowMode =
        answer == MessageAnswer::Yes ? session::WindowMode::Windowed : session::WindowMode::FullScreen;
  }
  if (!settings.directXNoticeOff) {
    ask(engine,
        "●お楽しみいただく前に\n\nこのソフトは「ダイレクトＸ」を使っています。\n"
        "ほとんどのマシンでは「ダイレクトＸ」は正常に動きますが、\n\n"
        "極めて稀に「一部のマシン」と「ダイレクトＸ」の\n相性が悪い場合があります。\n\n"
        "もしプレイ中に以下の様な現象が出ましたら、\n「グラフィックス」の「ハードウェア・アクセラレータ」を\n"
        "「なし」にしてください。\n\n・ＭＰ３などの音が、途切れ途切れに鳴る\n・マウスを動かすと画像が乱れる\n"
        "・画像が正しく表示されない\n\nなお、繰り返しますが、\nほとんどのマシンでは問題は起こりませんので\n"
        "安心してプレイしてくださいね。\n",
        MessageButtons::Ok);
  }
  bool normalMp3Playback = true;
  if (settings.askMp3Playback) {
    MessageAnswer answer =
        ask(engine,
            "●このゲームはＭＰ３を使用しています。\n\n殆どのマシンでは問題ありませんが、\n"
            "ごく一部のマシンではＭＰ３の再生に\n問題がある場合があります。\n\n"
            "万一、グラフィック・アクセラレータを\n「なし」にしても問題が解決しなかった場合は\n"
            "ＭＰ３の再生仕様を変えてプレイしてみてください。\n\n通常のＭＰ３再生仕様を使いますか？\n"
            "（特に問題がない場合は「はい」を押して下さい）\n",
            MessageButtons::YesNo);
    normalMp3Playback = answer == MessageAnswer::Yes;
  }
  engine.sound.chooseOutputs(normalMp3Playback,
                             engine.platform.waveOutputDeviceCount() < 2 && !settings.noChannelNotice);
}

// Only a plain-mode game in full screen may choose 24-bit colour.
bool askColourDepth(Engine& engine) {
  if (engine.shell.packedMode || engine.settings.windowMode != session::WindowMode::FullScreen) return true;
  MessageAnswer answer =
      ask(engine,
          "●画面カラーの設定\n\nゲーム画面は２４ビットを推奨しますが、１６ビットもサポートしています。\n\n"
          "ゲーム画面を２４ビットにしますか？\n（いいえを選ぶと１６ビットになります）\n\n"
          "（キャンセルを押すとゲームを中止します）\n\n",
          MessageButtons::YesNoCancel);
  if (answer == MessageAnswer::Cancel) return false;
  engine.display.colourDepth = answer == MessageAnswer::Yes ? 24 : 16;
  return true;
}

// The surfaces are the program's own and any desktop shows them, so unlike a
// driver-bound display there is no desktop colour depth to refuse.
// The game's mode stays the game's; the window may show it otherwise (the
// kept window, Alt+Enter).
bool openWindowAndDisplay(Engine& engine, bool modeAsked) {
  const bool windowed = engine.settings.windowMode != session::WindowMode::FullScreen;
  engine.display.windowed = windowed;
  if (!engine.platform.createWindow(core::shiftJisToUtf8(engine.settings.windowTitle.view()),
                                    openingDisplayMode(engine, modeAsked))) {
    // Like a display device that cannot be made: the windowed form says so.
    if (windowed) {
      graphics::failDisplay(engine);
    } else {
      graphics::closeDisplay(engine);
    }
    return false;
  }
  graphics::openDisplay(engine);
  return true;
}

void prepareWorkSurfaces(Engine& engine) {
  graphics::DisplayContext& display = engine.display;
  graphics::createWorkSurfaces(display);
  const graphics::Rgb mask = engine.layers.maskColour;
  graphics::applyColourKeys(display, mask.r, mask.g, mask.b);
  graphics::Surface& bar = display.surface(graphics::WorkSurface::ChoiceBar);
  graphics::fillRect(bar, 0, 0, bar.width(), bar.height(), 255, 0, 0);
  graphics::fillSurfaceWhite(display.surface(graphics::WorkSurface::Character));
}

}  // namespace

StartupResult startUp(Engine& engine, std::string_view commandLine) {
  StartupResult stop;
  if (!checkFolderDepth(engine)) return {StartupResult::Outcome::FolderTooDeep, 0};
  if (const std::optional<assets::SweepCommand> sweep = assets::parseSweepCommand(commandLine)) {
    assets::runSweep(engine, sweep->processNumber);
    return {StartupResult::Outcome::Sweep, sweep->processNumber};
  }

  // Before the first question: a box drawn in the window needs the face.
  if (!engine.defaultText.openFace(engine.options.defaultFontFamily))
    std::fprintf(stderr, "monogatari: font \"%s\" not found; texts will not be drawn\n",
                 engine.options.defaultFontFamily.c_str());
  vars::resetVariables(engine.variables, engine.strings);
  engine.random.seed(static_cast<std::uint32_t>(engine.platform.calendarSeconds()));
  engine.callStack.depth = 0;
  engine.callStack.returnLines[0] = 0;
  if (!detectStartScenario(engine)) return {StartupResult::Outcome::NoStartScenario, 0};
  assets::chooseWriteFolder(engine.assets.gameFolder, assets::MakeFolder::Yes);
  startPlayerVolume(engine);
  startWindowMemory(engine);
  // An earlier run may have been killed while it wrote a file. Only a game's
  // folder is swept, never one that merely holds the program.
  assets::removeLeftovers(engine.assets.gameFolder);
  if (!engine.shell.packedMode) showAboutMessage(engine);
  if (engine.assets.gameFolder.isFile(kSettingsFileName)) readSettings(engine);
  const bool modeAsked = engine.settings.windowMode == session::WindowMode::Ask;
  askStartupQuestions(engine);
  if (!askColourDepth(engine)) return stop;
  text::installFolderFonts(engine);

  if (!openWindowAndDisplay(engine, modeAsked)) return stop;
  prepareWorkSurfaces(engine);
  text::prepareTextWindows(engine);
  // Said once the window is up, so that the player sees where saves go.
  const assets::GameFolderResolver& folder = engine.assets.gameFolder;
  if (folder.writeRoot() != folder.root())
    showNotice(engine, session::NoticeKind::DataFolder, core::sjis(folder.writeRoot().string() + " に保存します"),
               kNoticeReadingMilliseconds);
  engine.save.packedSaving = engine.settings.packedSave && engine.shell.packedMode;

  if (script::loadScenario(engine, engine.callStack.fileNames[0].view()) == script::LoadStatus::TooLarge)
    shutDownGame(engine);
  engine.currentLine = 0;
  engine.platform.setCursorVisible(true);
  if (engine.shell.shutDown) return stop;
  return {StartupResult::Outcome::Run, 0};
}

}  // namespace shell
