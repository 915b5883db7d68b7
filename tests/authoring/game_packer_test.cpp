// The packer: the form and names of every packed file, its refusals, and the
// packed demo played beside the plain one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "assets/scrambling.h"
#include "authoring/game_packer.h"
#include "core/cp932.h"
#include "support/game_folder.h"

namespace {

namespace fs = std::filesystem;
using authoring::PackResult;

// Packs small plain games and compares the results with the plain bytes, then covers the refusals,
// the progress lines and text that scrambling could break. Most tests go through pack, which fills
// in the options, and read the written files with readAll; a file that can't be opened reads as
// empty and so shows up as a difference. The last test joins the parts: a copy of the demo and its
// packed form run through the same headless script, and their output folders are compared file by
// file.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// force is on unless a test turns it off, so only the refusal test has to think about files
// already in the destination. Empty keys mean the defaults of ScrambleKeys.
PackResult pack(const fs::path& source, const fs::path& destination, bool force = true,
                assets::ScrambleKeys keys = {}) {
  authoring::PackOptions options;
  options.force = force;
  options.keys = keys;
  return authoring::packGame(source, destination, options);
}

TEST(GamePackerTest, WritesEachKindInItsPackedFormUnderItsPackedName) {
  testing_support::GameFolder plain;
  // Names each kind of game file once by its command. The entry of the overlap command has spaces
  // before the name and a position after it, to show that only the extension is cut: "
  // chara.bmp＃Ｘ（１０）" becomes "  chara＃Ｘ（１０）", and the lines around it stay as they are.
  plain.writeScenario("start.txt", {"＃絵",
                                    "bg.jpg",
                                    "＃人物位置",
                                    "chara.bmp",
                                    "0",
                                    "0",
                                    "＃別シナリオ",
                                    "sub.txt",
                                    "＃音",
                                    "se.wav",
                                    "＃ＭＩＤＩ",
                                    "song.mid",
                                    "＃ＭＰ３",
                                    "song.mp3",
                                    "＃ムービー",
                                    "op.mpg",
                                    "＃全オーバーラップ",
                                    "そのまま",
                                    "  chara.bmp＃Ｘ（１０）",
                                    "そのまま",
                                    "そのまま"});
  plain.writeScenario("sub.txt", {"// 呼ばれる"});
  plain.writeBytes("bg.jpg", "\xFF\xD8\xFF\xE0jpeg");
  plain.writeBytes("chara.bmp", "BMbitmap");
  plain.writeBytes("se.wav", "RIFFwave");
  plain.writeBytes("song.mid", "MThdmidi");
  plain.writeBytes("song.mp3", "ID3\x03mp3!");
  plain.writeBytes("op.mpg", "movie");
  plain.writeBytes("yume.ini", "settings");
  testing_support::GameFolder packed;
  // The first key goes with scenarios and JPEG pictures, the second with MP3 files; as they
  // differ, a mix-up would show in the bytes read back below.
  const assets::ScrambleKeys keys{0x21, 0x11223344};
  const PackResult result = pack(plain.path(), packed.path(), true, keys);
  ASSERT_EQ(result.status, PackResult::Status::Packed) << result.message;
  // Two scenarios and seven other files; yume.ini counts too, although it keeps its name and its
  // bytes.
  EXPECT_EQ(result.files, 9);

  const fs::path dir = packed.path();
  // The MIDI and the MP3 file both become "song" in the scenario; on disk the extensions .sm1 and
  // .sp3 keep them apart.
  EXPECT_EQ(assets::unscrambleTextFile(readAll(dir / "start.st1"), 0x21),
            testing_support::scenarioBytes({"＃絵",
                                            "bg",
                                            "＃人物位置",
                                            "chara",
                                            "0",
                                            "0",
                                            "＃別シナリオ",
                                            "sub",
                                            "＃音",
                                            "se",
                                            "＃ＭＩＤＩ",
                                            "song",
                                            "＃ＭＰ３",
                                            "song",
                                            "＃ムービー",
                                            "op",
                                            "＃全オーバーラップ",
                                            "そのまま",
                                            "  chara＃Ｘ（１０）",
                                            "そのまま",
                                            "そのまま"}));
  EXPECT_EQ(assets::unscrambleTextFile(readAll(dir / "sub.st1"), 0x21),
            testing_support::scenarioBytes({"// 呼ばれる"}));
  std::string jpeg = readAll(dir / "bg.sj1");
  // Scrambling once more with the same key gives the plain bytes back, so no separate function is
  // needed to undo it.
  assets::byteScramble(jpeg, 0x21);
  EXPECT_EQ(jpeg, "\xFF\xD8\xFF\xE0jpeg");
  std::string mp3 = readAll(dir / "song.sp3");
  assets::wordScramble(mp3, 0x11223344);
  EXPECT_EQ(mp3, "ID3\x03mp3!");
  // From here on the files only change their names: bitmaps, sounds, MIDI and movies are packed
  // without scrambling.
  EXPECT_EQ(readAll(dir / "chara.sb1"), "BMbitmap");
  EXPECT_EQ(readAll(dir / "se.sw1"), "RIFFwave");
  EXPECT_EQ(readAll(dir / "song.sm1"), "MThdmidi");
  EXPECT_EQ(readAll(dir / "op.sa1"), "movie");
  EXPECT_EQ(readAll(dir / "yume.ini"), "settings");
  EXPECT_FALSE(fs::exists(dir / "start.txt"));
}

TEST(GamePackerTest, RefusesTheSourceFolderAndAFolderThatHoldsFiles) {
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"// 始め"});
  EXPECT_EQ(pack(plain.path(), plain.path()).status, PackResult::Status::IntoSource);
  // A folder below the source counts as the source too, and it must be refused before it is
  // created, as the check after this shows.
  EXPECT_EQ(pack(plain.path(), plain.path() / "packed").status, PackResult::Status::IntoSource);
  EXPECT_FALSE(fs::exists(plain.path() / "packed"));

  testing_support::GameFolder other;
  // A file that has nothing to do with the game is enough for a refusal without force. With force
  // the packed files are added and this one stays, so force must not empty the folder.
  other.writeBytes("keep.txt", "mine");
  EXPECT_EQ(pack(plain.path(), other.path(), false).status, PackResult::Status::DestinationNotEmpty);
  EXPECT_FALSE(fs::exists(other.path() / "start.st1"));
  EXPECT_EQ(pack(plain.path(), other.path(), true).status, PackResult::Status::Packed);
  EXPECT_TRUE(fs::exists(other.path() / "start.st1"));
  EXPECT_EQ(readAll(other.path() / "keep.txt"), "mine");

  testing_support::GameFolder noGame;
  EXPECT_EQ(pack(noGame.path(), other.path()).status, PackResult::Status::NoPlainGame);
}

TEST(GamePackerTest, TellsHowFarItIsOnBigGames) {
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"// 始め"});
  for (int i = 0; i < 120; ++i) plain.writeBytes("se" + std::to_string(i) + ".wav", "RIFF");
  testing_support::GameFolder packed;
  authoring::PackOptions options;
  options.force = true;
  std::vector<std::string> lines;
  // The line arrives as a view, so it is copied into a string of its own to be looked at after the
  // packing.
  options.progress = [&lines](std::string_view line) { lines.emplace_back(line); };
  ASSERT_EQ(authoring::packGame(plain.path(), packed.path(), options).status, PackResult::Status::Packed);
  ASSERT_FALSE(lines.empty());
  // 120 sounds and the start scenario make 121. Only the last line is compared, which leaves the
  // steps between reports free to change.
  EXPECT_EQ(lines.back(), "packed 121 of 121 files");
  EXPECT_TRUE(fs::exists(packed.path() / "se119.sw1"));
}

// Which lines every scenario byte value survives: scrambled line ends and
// end-of-file bytes must not cut or join lines.
TEST(GamePackerTest, KeepsEveryLineWhateverTheKeyMakesOfIt) {
  // The text is made for such keys: an exclusive or with 0x55 would turn "X" (0x58) into 0x0D, "_"
  // (0x5F) into 0x0A and "O" (0x4F) into 0x1A. The plain text also holds a 0x1A of its own, and
  // its last line is empty, which must not get lost.
  for (const int key : {0x00, 0x07, 0x55, 0x5F, 0xFF}) {
    SCOPED_TRACE(key);
    testing_support::GameFolder plain;
    plain.writeScenario("start.txt", {"X_X_ O\x1A? _", "// 二行目", ""});
    testing_support::GameFolder packed;
    // The word key can be 0 here, as this game has no MP3 file.
    ASSERT_EQ(pack(plain.path(), packed.path(), true, {static_cast<std::uint8_t>(key), 0}).status,
              PackResult::Status::Packed);
    EXPECT_EQ(assets::unscrambleTextFile(readAll(packed.path() / "start.st1"), static_cast<std::uint8_t>(key)),
              testing_support::scenarioBytes({"X_X_ O\x1A? _", "// 二行目", ""}));
  }
}

// The state names the mode, the start file and files as the scenario names
// them (with an extension in plain mode only) or as the sound device opened
// them (with the file's own extension, ".sw1" for a packed effect), and the
// plain game shows the kit's about message; everything else must agree.
std::string withoutModeFields(std::string json) {
  // The pattern ends at the first closing bracket, so it removes the whole list only as long as no
  // message text contains one.
  json = std::regex_replace(json, std::regex("\"messageBoxes\":\\s*\\[[^\\]]*\\]"), "");
  json = std::regex_replace(json, std::regex("\"packedMode\":\\s*(true|false)"), "");
  // An extension goes only where the closing quote follows directly, so "se.wav" and "se.sw1" both
  // become "se", while the same letters in the middle of a text stay.
  return std::regex_replace(json, std::regex("\\.(txt|st1|bmp|jpg|wav|mid|mp3|mpg|sw1)\""), "\"");
}

TEST(GamePackerTest, PackedDemoPlaysLikeThePlainDemo) {
  // The play-through saves into the game folder, so the plain game plays
  // from a copy, without a save left by playing the demo in place.
  testing_support::GameFolder plain;
  fs::copy(MONOGATARI_DEMO_DIR, plain.path(), fs::copy_options::recursive);
  fs::remove(plain.path() / "save1.dat");
  testing_support::GameFolder packed;
  ASSERT_EQ(pack(plain.path(), packed.path()).status, PackResult::Status::Packed);
  testing_support::GameFolder out;
  const fs::path plainOut = out.path() / "plain";
  const fs::path packedOut = out.path() / "packed";
  for (const auto& [game, outDir] : {std::pair{plain.path(), plainOut}, {packed.path(), packedOut}}) {
    fs::create_directories(outDir);
    EngineOptions options;
    options.gameFolder = game;
    ASSERT_EQ(app::runHeadlessScript(MONOGATARI_DEMO_SCRIPT, outDir, std::move(options)), 0);
  }
  int compared = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(plainOut)) {
    SCOPED_TRACE(entry.path().filename().string());
    // The names come from the plain run; a frame or state that the packed run did not write reads
    // as empty there and fails the comparison.
    const std::string plainBytes = readAll(entry.path());
    const std::string packedBytes = readAll(packedOut / entry.path().filename());
    if (entry.path().extension() == ".json") {
      EXPECT_EQ(withoutModeFields(plainBytes), withoutModeFields(packedBytes));
    } else {
      // Compared as a plain condition, so that a failure prints the short message and not two
      // whole binary frames.
      EXPECT_TRUE(plainBytes == packedBytes) << "frames differ";
    }
    ++compared;
  }
  // Guards against a script that writes little or nothing, with which the loop above would pass
  // without having compared anything.
  EXPECT_GE(compared, 20);
}

}  // namespace
