// The work files "jp_deco", "MP3_DECO" and "MID_CPY", and their removal when
// the game ends.
#include "assets/work_files.h"

#include <gtest/gtest.h>

#include "app/headless_session.h"
#include "assets/packed_file.h"
#include "support/game_file_reading.h"
#include "support/game_folder.h"
#include "synthetic_mp3.h"

namespace assets {
namespace {

// The tests play out each work copy in a headless session on a game folder of its own: they write
// the source files, start the session, ask for the copy and read it back from the folder. The name
// of the start scenario, start.st1 or start.txt, decides between packed and plain mode, and the
// calls are handed that mode from the engine's shell. Most tests share the fixture's folder and
// session, while the MP3 test builds a pair of its own for each mode.
constexpr std::size_t kAnySize = 1 << 20;

using testing_support::GameFolder;

// The length is given because the bytes hold zeros at offsets 4 and 10, and without it the string
// would end after four bytes: 6 + 4 + 1 + 7 = 18.
const std::string kJpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00picture", 18);

// byteScramble changes its string in place, so this works on a copy and kJpeg stays usable for the
// comparison.
std::string byteScrambled(std::string bytes, std::uint8_t key) {
  byteScramble(bytes, key);
  return bytes;
}

std::string wordScrambled(std::string bytes, std::uint32_t key) {
  wordScramble(bytes, key);
  return bytes;
}

class WorkFilesTest : public ::testing::Test {
 protected:
  // A packed game unless `start.txt` is the start scenario.
  void start(bool packed) {
    const std::string scenario = testing_support::scenarioBytes({"// work files"});
    if (packed) {
      folder.writeBytes("start.st1", byteScrambled(scenario, kDefaultByteKey));
    } else {
      folder.writeBytes("start.txt", scenario);
    }
    EngineOptions options;
    options.gameFolder = folder.path();
    session = std::make_unique<app::HeadlessSession>(std::move(options));
    ASSERT_TRUE(session->start());
  }
  Engine& engine() { return session->engine(); }
  std::optional<std::string> read(const char* name) {
    return testing_support::wholeGameFile(engine().assets.gameFolder, name);
  }

  // Declared before the session so that it is destroyed after it: the session's folder still
  // stands while the session goes.
  GameFolder folder;
  std::unique_ptr<app::HeadlessSession> session;
};

TEST_F(WorkFilesTest, PackedJpegIsUnscrambledIntoJpDecoWhichTheNextReplaces) {
  folder.writeBytes("A.SJ1", byteScrambled(kJpeg, kDefaultByteKey));
  folder.writeBytes("b.sj1", byteScrambled(kJpeg + "-second", kDefaultByteKey));
  start(true);
  EXPECT_EQ(jpegFileToDecode(engine().assets, engine().shell.packedMode, "a.sj1", kAnySize), "jp_deco");
  EXPECT_EQ(read("jp_deco"), kJpeg);
  jpegFileToDecode(engine().assets, engine().shell.packedMode, "b.sj1", kAnySize);
  EXPECT_EQ(read("jp_deco"), kJpeg + "-second");
  // A missing picture gives no name and leaves the last jp_deco as it was, unlike the MP3 copy,
  // where a missing source removes the old file.
  EXPECT_EQ(jpegFileToDecode(engine().assets, engine().shell.packedMode, "missing.sj1", kAnySize), std::nullopt);
  EXPECT_EQ(read("jp_deco"), kJpeg + "-second");
}

TEST_F(WorkFilesTest, PlainJpegIsDecodedFromThePictureItself) {
  folder.writeBytes("Pic.jpg", kJpeg);
  start(false);
  // The name comes back as it was asked for, "pic.jpg", not as the disk spells it.
  EXPECT_EQ(jpegFileToDecode(engine().assets, engine().shell.packedMode, "pic.jpg", kAnySize), "pic.jpg");
  EXPECT_FALSE(engine().assets.gameFolder.find("jp_deco"));
}

TEST_F(WorkFilesTest, JpegScrambledWithAnotherKeyIsUnscrambledWithTheKeyItShows) {
  folder.writeBytes("a.sj1", byteScrambled(kJpeg, 0x3C));
  start(true);
  testing::internal::CaptureStderr();
  jpegFileToDecode(engine().assets, engine().shell.packedMode, "a.sj1", kAnySize);
  // This also ends the capture, so it comes before the checks, whose own output should not be
  // swallowed.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read("jp_deco"), kJpeg);
  EXPECT_NE(said.find("detected byte key 0x3C"), std::string::npos) << said;
  // The detected key serves this one picture; the key kept for the game stays the default.
  EXPECT_EQ(engine().assets.keys.byteKey, kDefaultByteKey);
}

TEST_F(WorkFilesTest, Mp3WorkCopyIsUnscrambledWhenPackedAndCopiedWhenPlain) {
  const std::string mp3 = testing_support::syntheticMp3({});
  for (bool packed : {true, false}) {
    GameFolder game;
    game.writeBytes("Music.SP3", wordScrambled(mp3, kDefaultWordKey));
    game.writeBytes("music.mp3", mp3);
    game.writeBytes(packed ? "start.st1" : "start.txt", "");
    EngineOptions options;
    options.gameFolder = game.path();
    app::HeadlessSession plainOrPacked(std::move(options));
    plainOrPacked.start();
    Engine& run = plainOrPacked.engine();
    ASSERT_EQ(run.shell.packedMode, packed);
    std::optional<std::filesystem::path> made =
        writeMp3WorkCopy(run.assets, run.shell.packedMode, packed ? "music.sp3" : "MUSIC.mp3");
    EXPECT_EQ(made, game.path() / "MP3_DECO");
    EXPECT_EQ(testing_support::wholeGameFile(run.assets.gameFolder, "MP3_DECO"), mp3) << packed;
  }
}

TEST_F(WorkFilesTest, LeftoversOfAnEarlierRunAreReplacedAndEveryWorkFileGoesAtExit) {
  folder.writeBytes("MP3_DECO", "left over");
  folder.writeBytes("mid_cpy", "left over");
  folder.writeBytes("jp_deco", "left over");
  folder.writeBytes("Song.sm1", "MThd song");
  start(true);

  EXPECT_EQ(writeMidiWorkCopy(engine().assets.gameFolder, "song.sm1"), folder.path() / "MID_CPY");
  EXPECT_EQ(read("mid_cpy"), "MThd song");
  // On a file system that tells letter case apart, this shows that the old lower-case file was
  // deleted, not left beside MID_CPY.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "mid_cpy"));
  // A new copy from a missing file deletes the old one and makes none.
  EXPECT_EQ(writeMp3WorkCopy(engine().assets, engine().shell.packedMode, "missing.sp3"), std::nullopt);
  EXPECT_FALSE(engine().assets.gameFolder.find("MP3_DECO"));
  // The failed copy above removed the file, so it is put back for the shutdown to delete.
  folder.writeBytes("MP3_DECO", "left over");

  session->shutDown();
  for (const char* name : {"MP3_DECO", "MID_CPY", "jp_deco"})
    EXPECT_FALSE(std::filesystem::exists(folder.path() / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Song.sm1"));
}

TEST_F(WorkFilesTest, FoldersNamedLikeWorkFilesStay) {
  for (const char* name : {"jp_deco", "MP3_DECO", "MID_CPY"}) std::filesystem::create_directories(folder.path() / name);
  start(true);
  session->shutDown();
  for (const char* name : {"jp_deco", "MP3_DECO", "MID_CPY"})
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / name)) << name;
}

}  // namespace
}  // namespace assets
