// Finding, reading, writing and deleting game files through the resolver.
#include "assets/game_folder_resolver.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/cp932.h"
#include "support/game_file_reading.h"
#include "support/game_folder.h"

namespace assets {
namespace {

using core::sjis;
using testing_support::GameFolder;

class GameFolderResolverTest : public ::testing::Test {
 protected:
  GameFolder folder;
  GameFolderResolver resolver{folder.path()};
};

TEST_F(GameFolderResolverTest, MatchesEachComponentInAnyLetterCaseAndEitherSpellingOnDisk) {
  folder.writeBytes("Start.ST1", "s");
  folder.writeBytes("絵/BG01.Sb1", "utf8");
  // A folder unpacked on this disk with its raw Shift_JIS bytes.
  folder.writeBytes(sjis("効果音") + "/Door.SW1", "raw");
  struct Case {
    std::string name;
    std::optional<std::string> relative;  // on disk, from the game folder
  };
  const Case cases[] = {
      {"start.st1", "Start.ST1"},
      {"START.st1", "Start.ST1"},
      {sjis("絵\\bg01.sb1"), "絵/BG01.Sb1"},
      {sjis("絵/BG01.SB1"), "絵/BG01.Sb1"},
      {sjis("効果音\\door.sw1"), sjis("効果音") + "/Door.SW1"},
      {sjis("絵\\bg02.sb1"), std::nullopt},
      {"bg01.sb1", std::nullopt},
      {"..\\" + folder.path().filename().string() + "\\start.st1", std::nullopt},
  };
  for (const Case& test : cases) {
    std::optional<std::filesystem::path> found = resolver.find(test.name);
    if (!test.relative) {
      EXPECT_FALSE(found) << core::shiftJisToUtf8(test.name);
    } else {
      EXPECT_EQ(found, folder.path() / *test.relative) << core::shiftJisToUtf8(test.name);
    }
  }
  EXPECT_TRUE(resolver.isFile(sjis("絵\\bg01.sb1")));
  EXPECT_FALSE(resolver.isFile(sjis("絵")));
  EXPECT_EQ(testing_support::wholeGameFile(resolver, sjis("効果音\\DOOR.sw1")), "raw");
  EXPECT_FALSE(testing_support::wholeGameFile(resolver, sjis("絵\\")));
}

TEST_F(GameFolderResolverTest, PrefersTheExactSpellingAmongNamesThatDifferOnlyInCase) {
  folder.writeBytes("save1.txt", "lower");
  folder.writeBytes("SAVE1.TXT", "upper");
  EXPECT_EQ(testing_support::wholeGameFile(resolver, "SAVE1.TXT"), "upper");
  EXPECT_EQ(testing_support::wholeGameFile(resolver, "save1.txt"), "lower");
  EXPECT_EQ(testing_support::wholeGameFile(resolver, "Save1.txt"), "upper");  // the first in byte order
}

TEST_F(GameFolderResolverTest, SeesItsOwnChangesAndThoseMadeOutsideAtOnce) {
  folder.writeBytes("a.txt", "a");
  ASSERT_TRUE(resolver.isFile("A.TXT"));
  EXPECT_FALSE(resolver.isFile("b.txt"));

  EXPECT_EQ(resolver.writeFile("B.txt", "b"), assets::WriteStatus::Written);
  EXPECT_EQ(testing_support::wholeGameFile(resolver, "b.TXT"), "b");
  EXPECT_TRUE(resolver.removeFile("a.txt"));
  EXPECT_FALSE(resolver.isFile("a.txt"));
  EXPECT_FALSE(resolver.removeFile("a.txt"));

  // Made by something else: the folder's changed time shows it.
  std::filesystem::last_write_time(folder.path(),
                                   std::filesystem::last_write_time(folder.path()) - std::chrono::seconds(10));
  ASSERT_FALSE(resolver.isFile("c.txt"));
  folder.writeBytes("C.TXT", "c");
  EXPECT_EQ(testing_support::wholeGameFile(resolver, "c.txt"), "c");
}

TEST_F(GameFolderResolverTest, WritingReplacesTheFileOfAnyCaseAndStaysInsideTheGameFolder) {
  folder.writeBytes("MP3_DECO", "old");
  EXPECT_EQ(resolver.writeFile("mp3_deco", "new"), assets::WriteStatus::Written);
  EXPECT_EQ(testing_support::wholeGameFile(resolver, "MP3_DECO"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "mp3_deco"));

  EXPECT_EQ(resolver.writeFile(sjis("セーブ.txt"), "save"), assets::WriteStatus::Written);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "セーブ.txt"));

  const std::filesystem::path outside = folder.path().parent_path() / (folder.path().filename().string() + "-out");
  EXPECT_NE(resolver.writeFile("..\\" + outside.filename().string(), "x"), assets::WriteStatus::Written);
  EXPECT_NE(resolver.writeFile(outside.string(), "x"), assets::WriteStatus::Written);
  EXPECT_NE(resolver.writeFile("missing\\x.txt", "x"), assets::WriteStatus::Written);
  EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(GameFolderResolverTest, DeletesFilesButNeverFolders) {
  std::filesystem::create_directories(folder.path() / "jp_deco");
  EXPECT_FALSE(resolver.removeFile("jp_deco"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "jp_deco"));
  EXPECT_NE(resolver.writeFile("JP_DECO", "x"), assets::WriteStatus::Written);
}

}  // namespace
}  // namespace assets
