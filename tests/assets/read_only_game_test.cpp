// A game folder that cannot be written: saves and work files go to the
// user's data folder, are found there again on the next run, and keep to
// that folder as writes keep to a game folder, as screenshots do; a
// writable game folder keeps its saves.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/headless_session.h"
#include "assets/data_folder.h"
#include "core/cp932.h"
#include "support/data_home.h"
#include "support/game_folder.h"
#include "support/game_run.h"
#include "vars/variable_table.h"

namespace assets {
namespace {

using testing_support::DataHome;
using testing_support::GameFolder;

// Makes a folder read-only for this process, whoever it runs as: a
// read-only bind mount for root (who may write anywhere else), the write
// bits taken away for anyone else.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (geteuid() == 0) {
      mounted_ = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
      if (mounted_ && ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(folder.c_str(), MNT_DETACH);
        mounted_ = false;
      }
    } else {
      chmodded_ = ::chmod(folder.c_str(), 0555) == 0;
    }
  }
  ~ReadOnlyFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (chmodded_) ::chmod(folder_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool readOnly() const { return !folderAcceptsWrites(folder_); }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  bool chmodded_ = false;
};

// First run: no save yet, so it sets 点 to 7, saves into a folder of the
// game, clears 点 and loads it back. A later run finds the save and loads it
// before its first click wait.
const std::initializer_list<std::string_view> kSavingGame = {
    "＃変数宣言", "点",     "",         "＃ロード確認", "記録\\data1", "初回",     "＃クリック待ち", "＃ラベル",
    "初回",       "点＝７", "＃セーブ", "記録\\data1",  "点＝０",      "＃ロード", "記録\\data1",    "＃クリック待ち"};

struct Played {
  int points = 0;
  int currentLine = 0;
  std::size_t errors = 0;
};

Played play(const std::filesystem::path& gameFolder) {
  EngineOptions options;
  options.gameFolder = gameFolder;
  const std::unique_ptr<app::HeadlessSession> started = testing_support::playPlainSession(std::move(options));
  app::HeadlessSession& session = *started;
  // A screenshot (of the frame of the wait) goes where the saves go.
  session.wait(1);
  session.key(platform::Key::F12);
  session.run();
  const Engine& engine = session.engine();
  const int index = vars::findNumericVariable(engine.variables, core::sjis("点"));
  Played played{index < 0 ? -1 : engine.variables.values[static_cast<std::size_t>(index)], engine.currentLine,
                engine.errorReports.shown.size()};
  session.shutDown();
  return played;
}

std::filesystem::path savePath(const std::filesystem::path& base) {
  return base / std::filesystem::path(u8"記録") / "data1";
}

std::size_t screenshotCount(const std::filesystem::path& base) {
  std::error_code error;
  std::size_t count = 0;
  for (std::filesystem::directory_iterator it(base / "screenshots", error), end; !error && it != end;
       it.increment(error))
    count += it->path().extension() == ".png";
  return count;
}

TEST(ReadOnlyGame, SavesGoToTheDataFolderAndAreFoundAgainOnTheNextRun) {
  DataHome data;
  GameFolder game;
  game.writeScenario("start.txt", kSavingGame);
  std::filesystem::create_directory(game.path() / std::filesystem::path(u8"記録"));
  ReadOnlyFolder readOnly(game.path());
  if (!readOnly.readOnly()) GTEST_SKIP() << "no way to make a folder read-only here (needs root for a bind mount)";

  const Played first = play(game.path());
  EXPECT_EQ(first.errors, 0u);
  EXPECT_EQ(first.points, 7);
  EXPECT_EQ(first.currentLine, 16);  // past the last click wait
  const std::filesystem::path dataFolder = data.path() / "monogatari" / game.path().filename();
  EXPECT_EQ(userDataFolder(game.path()), dataFolder);
  EXPECT_TRUE(std::filesystem::is_regular_file(savePath(dataFolder)));
  EXPECT_FALSE(std::filesystem::exists(savePath(game.path())));
  EXPECT_EQ(screenshotCount(dataFolder), 1u);

  const Played second = play(game.path());
  EXPECT_EQ(second.errors, 0u);
  EXPECT_EQ(second.points, 7);
  // Past the first click wait, right after the load of the saved file.
  EXPECT_EQ(second.currentLine, 7);
}

TEST(ReadOnlyGame, ANoticeSaysWhereTheSavesGo) {
  DataHome data;
  GameFolder game;
  game.writeScenario("start.txt", {"＃クリック待ち"});
  ReadOnlyFolder readOnly(game.path());
  if (!readOnly.readOnly()) GTEST_SKIP() << "no way to make a folder read-only here (needs root for a bind mount)";
  EngineOptions options;
  options.gameFolder = game.path();
  const std::unique_ptr<app::HeadlessSession> session = testing_support::playPlainSession(std::move(options));
  const std::vector<session::Notice>& shown = session->engine().notices.shown;
  ASSERT_EQ(shown.size(), 1u);
  const std::filesystem::path dataFolder = data.path() / "monogatari" / game.path().filename();
  EXPECT_EQ(core::shiftJisToUtf8(shown[0].text), dataFolder.string() + " に保存します");
  session->shutDown();
}

TEST(ReadOnlyGame, AWritableGameSaysNothingOfItsFolder) {
  DataHome data;
  GameFolder game;
  game.writeScenario("start.txt", {"＃クリック待ち"});
  EngineOptions options;
  options.gameFolder = game.path();
  const std::unique_ptr<app::HeadlessSession> session = testing_support::playPlainSession(std::move(options));
  EXPECT_TRUE(session->engine().notices.shown.empty());
  session->shutDown();
}

TEST(ReadOnlyGame, WritesInTheDataFolderDoNotFollowLinksOutOfIt) {
  DataHome data;
  GameFolder game;
  GameFolder outside;
  game.writeScenario("start.txt", kSavingGame);
  std::filesystem::create_directory(game.path() / std::filesystem::path(u8"記録"));
  const std::filesystem::path dataFolder = data.path() / "monogatari" / game.path().filename();
  std::filesystem::create_directories(dataFolder);
  std::filesystem::create_directory_symlink(outside.path(), dataFolder / std::filesystem::path(u8"記録"));
  ReadOnlyFolder readOnly(game.path());
  if (!readOnly.readOnly()) GTEST_SKIP() << "no way to make a folder read-only here (needs root for a bind mount)";

  const Played run = play(game.path());
  // The save is refused ("ファイルのオープンに失敗しました") and so is the load.
  EXPECT_EQ(run.errors, 1u);
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

TEST(ReadOnlyGame, AWritableGameFolderKeepsItsSaves) {
  DataHome data;
  GameFolder game;
  game.writeScenario("start.txt", kSavingGame);
  std::filesystem::create_directory(game.path() / std::filesystem::path(u8"記録"));
  EXPECT_EQ(play(game.path()).points, 7);
  EXPECT_TRUE(std::filesystem::is_regular_file(savePath(game.path())));
  EXPECT_EQ(screenshotCount(game.path()), 1u);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "monogatari"));
}

}  // namespace
}  // namespace assets
