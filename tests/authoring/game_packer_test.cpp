// The packer: the form and names of every packed file, its refusals, and the
// packed demo played beside the plain one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "assets/game_folder_resolver.h"
#include "assets/scrambling.h"
#include "assets/temporary_files.h"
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

PackResult pack(const fs::path& source, const fs::path& destination, bool force = true, assets::ScrambleKeys keys = {},
                const assets::FileCalls& calls = assets::hostFileCalls()) {
  authoring::PackOptions options;
  options.force = force;
  options.keys = keys;
  options.fileCalls = &calls;
  return authoring::packGame(source, destination, options);
}

// Every entry below a folder: a file by its bytes, a folder or a link by a mark.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    contents[name] = entry.is_symlink() ? "(link)" : entry.is_directory() ? "(folder)" : readAll(entry.path());
  }
  return contents;
}

std::string allWarnings(const PackResult& result) {
  std::string text;
  for (const std::string& warning : result.warnings) text += warning + "\n";
  return text;
}

// Bytes that differ from place to place, so that a piece out of place shows.
std::string patternBytes(std::size_t size, char first) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(first + i * 7 + i / 4093);
  return bytes;
}

// The host's reading calls with short reads, and trouble from an offset on:
// the read fails, or the process ends as if killed.
class TroubledReads final : public assets::FileCalls {
 public:
  enum class Trouble { None, Fail, Kill };
  TroubledReads(std::size_t mostBytesARead, Trouble trouble = Trouble::None, std::uint64_t troubleFrom = 0)
      : mostBytesARead_(mostBytesARead), trouble_(trouble), troubleFrom_(troubleFrom) {}

  int openForReading(const fs::path& path) const override { return host().openForReading(path); }
  std::optional<assets::FileFacts> describe(int descriptor) const override { return host().describe(descriptor); }
  bool makeBlocking(int descriptor) const override { return host().makeBlocking(descriptor); }
  assets::ChunkRead read(int descriptor, std::span<char> buffer) const override {
    return host().read(descriptor, buffer);
  }
  assets::ChunkRead readAt(int descriptor, std::uint64_t offset, std::span<char> buffer) const override {
    if (trouble_ != Trouble::None && offset >= troubleFrom_) {
      if (trouble_ == Trouble::Kill) std::raise(SIGKILL);
      return {assets::ChunkRead::Kind::Failed, 0};
    }
    return host().readAt(descriptor, offset, buffer.first(std::min(buffer.size(), mostBytesARead_)));
  }
  void close(int descriptor) const override { host().close(descriptor); }

 private:
  static const assets::FileCalls& host() { return assets::hostFileCalls(); }
  std::size_t mostBytesARead_;
  Trouble trouble_;
  std::uint64_t troubleFrom_;
};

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

// A destination whose place cannot be found is an error of its own, not
// taken for a folder that holds the game.
TEST(GamePackerTest, NamesADestinationWhosePlaceCannotBeFound) {
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"// 始め"});
  testing_support::GameFolder parent;
  fs::create_symlink(parent.path() / "loop-b", parent.path() / "loop-a");
  fs::create_symlink(parent.path() / "loop-a", parent.path() / "loop-b");
  const struct {
    const char* what;
    fs::path destination;
    const char* reason;
  } cases[] = {
      {"a link that leads to itself", parent.path() / "loop-a", "Too many levels of symbolic links"},
      {"a name too long", parent.path() / std::string(300, 'a') / "packed", "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PackResult result = pack(plain.path(), c.destination);
    EXPECT_EQ(result.status, PackResult::Status::Failed);
    EXPECT_EQ(result.message, "cannot find where " + c.destination.string() + " lies: " + c.reason);
  }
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

// Packed again over an earlier packed game: every file of every folder is
// replaced by its new bytes under its name, and no temporary file is left.
TEST(GamePackerTest, RepacksEveryFileOfEveryFolderUnderItsName) {
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"// 始め"});
  const auto soundBytes = [](int folder, int file, char round) {
    return "RIFF" + std::string(1, round) + std::to_string(folder * 100 + file);
  };
  const auto writeSounds = [&](char round) {
    for (int folder = 0; folder < 3; ++folder)
      for (int file = 0; file < 40; ++file)
        plain.writeBytes("d" + std::to_string(folder) + "/se" + std::to_string(file) + ".wav",
                         soundBytes(folder, file, round));
  };
  testing_support::GameFolder packed;
  writeSounds('a');
  ASSERT_EQ(pack(plain.path(), packed.path()).files, 121);
  writeSounds('b');
  const PackResult result = pack(plain.path(), packed.path());
  ASSERT_EQ(result.status, PackResult::Status::Packed) << result.message;
  EXPECT_EQ(result.files, 121);
  std::map<std::string, std::string> expected;
  for (int folder = 0; folder < 3; ++folder) {
    expected["d" + std::to_string(folder)] = "(folder)";
    for (int file = 0; file < 40; ++file)
      expected["d" + std::to_string(folder) + "/se" + std::to_string(file) + ".sw1"] = soundBytes(folder, file, 'b');
  }
  std::map<std::string, std::string> contents = contentsOf(packed.path());
  EXPECT_EQ(contents.erase("start.st1"), 1u);
  EXPECT_EQ(contents, expected);
}

// Packing into any of these would write into the game being packed, which
// must stay as it was, byte for byte, with nothing added.
TEST(GamePackerTest, RefusesEveryDestinationThatOverlapsTheSource) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& parent, const fs::path& source)> destination;
  };
  const Case cases[] = {
      {"the source", [](const fs::path&, const fs::path& source) { return source; }},
      {"a new folder inside it", [](const fs::path&, const fs::path& source) { return source / "packed"; }},
      {"its subfolder", [](const fs::path&, const fs::path& source) { return source / "sub"; }},
      {"its parent", [](const fs::path& parent, const fs::path&) { return parent; }},
      {"a link to it", [](const fs::path& parent, const fs::path&) { return parent / "to-source"; }},
      {"a folder inside a link to it",
       [](const fs::path& parent, const fs::path&) { return parent / "to-source" / "packed"; }},
      {"a link to its parent", [](const fs::path& parent, const fs::path&) { return parent / "to-parent"; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    testing_support::GameFolder parent;
    const fs::path source = parent.path() / "game";
    parent.writeScenario("game/start.txt", {"＃音", "sub\\se.wav"});
    parent.writeBytes("game/sub/se.wav", "RIFFwave");
    fs::create_directory_symlink(source, parent.path() / "to-source");
    fs::create_directory_symlink(parent.path(), parent.path() / "to-parent");
    const std::map<std::string, std::string> before = contentsOf(source);

    const PackResult result = pack(source, test.destination(parent.path(), source), true);
    EXPECT_EQ(result.status, PackResult::Status::IntoSource) << result.message;
    EXPECT_EQ(result.files, 0);
    EXPECT_EQ(contentsOf(source), before);
    EXPECT_FALSE(fs::exists(parent.path() / "start.st1"));
  }
}

TEST(GamePackerTest, WritesNothingThroughLinksInTheDestination) {
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"＃音", "sub\\deeper\\se.wav"});
  plain.writeBytes("sub/deeper/se.wav", "RIFFwave");
  testing_support::GameFolder elsewhere;
  elsewhere.writeBytes("victim.txt", "keep me");
  testing_support::GameFolder packed;
  fs::create_symlink(elsewhere.path() / "victim.txt", packed.path() / "start.st1");
  fs::create_directory_symlink(elsewhere.path(), packed.path() / "sub");

  const PackResult result = pack(plain.path(), packed.path(), true);
  EXPECT_EQ(result.status, PackResult::Status::Failed);
  EXPECT_NE(result.message.find("sub is a link"), std::string::npos) << result.message;
  EXPECT_EQ(contentsOf(elsewhere.path()), (std::map<std::string, std::string>{{"victim.txt", "keep me"}}));
  // The file that stood as a link is replaced by the packed file.
  EXPECT_FALSE(fs::is_symlink(packed.path() / "start.st1"));
  EXPECT_EQ(assets::unscrambleTextFile(readAll(packed.path() / "start.st1"), assets::kDefaultByteKey),
            testing_support::scenarioBytes({"＃音", "sub\\deeper\\se"}));
}

// Two files whose names differ only in letter case: the packed game has one
// of them, the one the plain game opens for the name the scenario gives.
TEST(GamePackerTest, PacksTheFileTheGameOpensOfNamesThatDifferOnlyInCase) {
  struct Case {
    std::vector<std::string> start;
    std::string name;  // as the packed game opens it
    std::string packedBytes;
    std::string warning;
  };
  const Case cases[] = {
      {{"＃絵", "bg.bmp"}, "bg.sb1", "BMupper", "the game opens BG.bmp"},
      {{"＃絵", "Bg.bMp"}, "bg.sb1", "BMupper", "the game opens BG.bmp"},
      {{"＃絵", "bg.BMP"}, "bg.sb1", "BMlower", "the game opens bg.BMP"},
      {{"// 名前なし"}, "bg.sb1", "BMupper", "the game opens BG.bmp"},
      {{"＃絵", "bg.BMP", "＃絵", "BG.bmp"}, "bg.sb1", "BMupper", "the scenarios name both BG.bmp and bg.BMP"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.start.back());
    testing_support::GameFolder plain;
    plain.writeScenario("start.txt", test.start);
    plain.writeBytes("BG.bmp", "BMupper");
    plain.writeBytes("bg.BMP", "BMlower");
    testing_support::GameFolder packed;
    const PackResult result = pack(plain.path(), packed.path());
    ASSERT_EQ(result.status, PackResult::Status::Packed) << result.message;
    EXPECT_EQ(result.files, 2);
    EXPECT_NE(allWarnings(result).find(test.warning), std::string::npos) << allWarnings(result);
    const assets::FileRead shown = assets::GameFolderResolver(packed.path()).readFile(test.name, 1024);
    EXPECT_EQ(shown.bytes, test.packedBytes);
    // The plain game shows the same picture for the scenario's one name.
    if (test.start.size() == 2) {
      EXPECT_EQ(assets::GameFolderResolver(plain.path()).readFile(test.start[1], 1024).bytes, test.packedBytes);
    }
  }
}

// Files and folders that are links, into the game folder from elsewhere, are
// packed as the game reads them: by their contents, as files and folders of
// the packed game.
TEST(GamePackerTest, PacksWhatLinksLeadToAsTheGameReadsIt) {
  testing_support::GameFolder elsewhere;
  elsewhere.writeBytes("op.mpg", "movie from elsewhere");
  elsewhere.writeBytes("assets/se.wav", "RIFF elsewhere");
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"＃ムービー", "op.mpg", "＃音", "sounds\\se.wav"});
  fs::create_symlink(elsewhere.path() / "op.mpg", plain.path() / "op.mpg");
  fs::create_directory_symlink(elsewhere.path() / "assets", plain.path() / "sounds");
  testing_support::GameFolder packed;

  const PackResult result = pack(plain.path(), packed.path());
  ASSERT_EQ(result.status, PackResult::Status::Packed) << result.message;
  EXPECT_EQ(result.files, 3);
  EXPECT_EQ(contentsOf(packed.path()), (std::map<std::string, std::string>{
                                           {"op.sa1", "movie from elsewhere"},
                                           {"sounds", "(folder)"},
                                           {"sounds/se.sw1", "RIFF elsewhere"},
                                           {"start.st1", readAll(packed.path() / "start.st1")},
                                       }));
}

// A link back to a folder above it is packed once, and the warning names the
// link that closes the loop.
TEST(GamePackerTest, NamesTheLinkThatClosesALoop) {
  testing_support::GameFolder elsewhere;
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"// 始め"});
  plain.writeBytes("sub/se.wav", "RIFF");
  fs::create_directory_symlink("..", plain.path() / "sub" / "up");
  fs::create_directory_symlink(elsewhere.path(), plain.path() / "outside");
  fs::create_directory_symlink(plain.path(), elsewhere.path() / "home");
  testing_support::GameFolder packed;

  const PackResult result = pack(plain.path(), packed.path());
  ASSERT_EQ(result.status, PackResult::Status::Packed) << result.message;
  EXPECT_EQ(result.files, 2);
  EXPECT_TRUE(fs::exists(packed.path() / "sub" / "se.sw1"));
  const std::string warnings = allWarnings(result);
  EXPECT_NE(warnings.find("sub/up leads back to a folder that holds it"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("outside/home leads back to a folder that holds it"), std::string::npos) << warnings;
}

// A folder the walk cannot list leaves files out: nothing is packed.
TEST(GamePackerTest, AFolderItCannotListIsAnError) {
  struct Case {
    const char* what;
    // Makes the fault below the game folder; false when it cannot be made here.
    std::function<bool(const fs::path&)> makeFault;
  };
  const Case cases[] = {
      {"a folder without read permission",
       [](const fs::path& game) {
         fs::create_directory(game / "locked");
         fs::permissions(game / "locked", fs::perms::none);
         std::error_code error;
         fs::directory_iterator probe(game / "locked", error);
         return static_cast<bool>(error);
       }},
      // Deeper than a path can name, made folder by folder from the one above.
      {"a folder too deep to name",
       [](const fs::path& game) {
         int folder = ::open(game.c_str(), O_RDONLY | O_DIRECTORY);
         const std::string name(200, 'd');
         for (int depth = 0; depth < 24 && folder >= 0; ++depth) {
           ::mkdirat(folder, name.c_str(), 0777);
           const int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
           ::close(folder);
           folder = next;
         }
         if (folder >= 0) ::close(folder);
         return true;
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    testing_support::GameFolder plain;
    plain.writeScenario("start.txt", {"// 始め"});
    if (!test.makeFault(plain.path())) {
      std::cout << "not tested here (permission bits do not stop this user's reads): " << test.what << "\n";
    } else {
      testing_support::GameFolder packed;
      const PackResult result = pack(plain.path(), packed.path());
      EXPECT_EQ(result.status, PackResult::Status::Failed);
      EXPECT_NE(result.message.find("cannot read"), std::string::npos) << result.message;
      EXPECT_EQ(result.files, 0);
      EXPECT_FALSE(fs::exists(packed.path() / "start.st1"));
    }
    std::error_code error;
    fs::permissions(plain.path() / "locked", fs::perms::owner_all, error);
  }
}

// Files bigger than a piece, read in short reads cut anywhere in a word:
// every byte lands in its place, scrambled by its place in the file.
TEST(GamePackerTest, CopiesBigFilesPieceByPiece) {
  const std::size_t size = 3 * 1024 * 1024 + 3;
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"＃ＭＰ３", "song.mp3", "＃絵", "bg.jpg"});
  const std::string mp3 = patternBytes(size, 'M');
  const std::string jpeg = "\xFF\xD8\xFF" + patternBytes(size, 'J');
  const std::string movie = patternBytes(size, 'V');
  plain.writeBytes("song.mp3", mp3);
  plain.writeBytes("bg.jpg", jpeg);
  plain.writeBytes("op.mpg", movie);
  testing_support::GameFolder packed;
  const assets::ScrambleKeys keys{0x3C, 0x01020304};

  const TroubledReads shortReads(4093);
  ASSERT_EQ(pack(plain.path(), packed.path(), true, keys, shortReads).status, PackResult::Status::Packed);
  std::string packedMp3 = readAll(packed.path() / "song.sp3");
  assets::wordScramble(packedMp3, keys.wordKey);
  EXPECT_TRUE(packedMp3 == mp3);
  std::string packedJpeg = readAll(packed.path() / "bg.sj1");
  assets::byteScramble(packedJpeg, keys.byteKey);
  EXPECT_TRUE(packedJpeg == jpeg);
  EXPECT_TRUE(readAll(packed.path() / "op.sa1") == movie);
}

// A pack over an earlier packed game that fails or is killed in the middle of
// a file leaves the earlier file whole under its name; a killed run's
// temporary file is one the sweep deletes, and the next pack deletes it too.
TEST(GamePackerTest, AnInterruptedPackLeavesTheEarlierFileWhole) {
  const std::size_t size = 3 * 1024 * 1024;
  for (const TroubledReads::Trouble trouble : {TroubledReads::Trouble::Fail, TroubledReads::Trouble::Kill}) {
    SCOPED_TRACE(trouble == TroubledReads::Trouble::Kill ? "killed" : "failed");
    testing_support::GameFolder plain;
    plain.writeScenario("start.txt", {"＃ムービー", "op.mpg"});
    plain.writeBytes("op.mpg", patternBytes(size, 'A'));
    testing_support::GameFolder packed;
    ASSERT_EQ(pack(plain.path(), packed.path()).status, PackResult::Status::Packed);
    plain.writeBytes("op.mpg", patternBytes(size, 'B'));

    // Trouble after the first piece is written.
    const TroubledReads troubled(std::size_t{1} << 20, trouble, std::uint64_t{1} << 20);
    if (trouble == TroubledReads::Trouble::Kill) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        pack(plain.path(), packed.path(), true, {}, troubled);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
      const PackResult result = pack(plain.path(), packed.path(), true, {}, troubled);
      EXPECT_EQ(result.status, PackResult::Status::Failed);
      EXPECT_EQ(result.message, "cannot read op.mpg");
    }
    EXPECT_TRUE(readAll(packed.path() / "op.sa1") == patternBytes(size, 'A'));
    int leftovers = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(packed.path()))
      leftovers += assets::isTemporaryFileName(entry.path().filename().string());
    EXPECT_EQ(leftovers, trouble == TroubledReads::Trouble::Kill ? 1 : 0);

    ASSERT_EQ(pack(plain.path(), packed.path()).status, PackResult::Status::Packed);
    EXPECT_TRUE(readAll(packed.path() / "op.sa1") == patternBytes(size, 'B'));
    EXPECT_EQ(contentsOf(packed.path()).size(), 2u);
  }
}

// A pack killed in the middle of a file of a folder it is making leaves no
// file of that folder under its packed name, only the folder under a
// temporary name, which the next pack deletes.
TEST(GamePackerTest, AKilledPackLeavesNoNewFolderUnderItsName) {
  const std::size_t size = 3 * 1024 * 1024;
  testing_support::GameFolder plain;
  plain.writeScenario("start.txt", {"＃ムービー", "movies\\op.mpg"});
  plain.writeBytes("movies/a.wav", "RIFFwave");
  plain.writeBytes("movies/op.mpg", patternBytes(size, 'A'));
  testing_support::GameFolder packed;
  const TroubledReads killed(std::size_t{1} << 20, TroubledReads::Trouble::Kill, std::uint64_t{1} << 20);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pack(plain.path(), packed.path(), true, {}, killed);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(packed.path()))
    left.push_back(assets::isTemporaryFileName(entry.path().filename().string()) && entry.is_directory()
                       ? "(temporary folder)"
                       : entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"(temporary folder)"});

  ASSERT_EQ(pack(plain.path(), packed.path()).status, PackResult::Status::Packed);
  std::map<std::string, std::string> contents = contentsOf(packed.path());
  EXPECT_EQ(contents.erase("start.st1"), 1u);
  EXPECT_EQ(contents,
            (std::map<std::string, std::string>{
                {"movies", "(folder)"}, {"movies/a.sw1", "RIFFwave"}, {"movies/op.sa1", patternBytes(size, 'A')}}));
}

// The host's reading calls, with a scenario edited just as the packer opens
// it, after the check has read it.
class EditedOnOpening final : public assets::FileCalls {
 public:
  EditedOnOpening(fs::path scenario, std::string edited) : scenario_(std::move(scenario)), edited_(std::move(edited)) {}

  int openForReading(const fs::path& path) const override {
    if (path == scenario_) std::ofstream(path, std::ios::binary | std::ios::trunc) << edited_;
    return host().openForReading(path);
  }
  std::optional<assets::FileFacts> describe(int descriptor) const override { return host().describe(descriptor); }
  bool makeBlocking(int descriptor) const override { return host().makeBlocking(descriptor); }
  assets::ChunkRead read(int descriptor, std::span<char> buffer) const override {
    return host().read(descriptor, buffer);
  }
  assets::ChunkRead readAt(int descriptor, std::uint64_t offset, std::span<char> buffer) const override {
    return host().readAt(descriptor, offset, buffer);
  }
  void close(int descriptor) const override { host().close(descriptor); }

 private:
  static const assets::FileCalls& host() { return assets::hostFileCalls(); }
  fs::path scenario_;
  std::string edited_;
};

// The names found by the check are rewritten where the check found them, so
// a scenario that has changed since is refused, not rewritten at the wrong
// places.
TEST(GamePackerTest, RefusesAScenarioEditedWhileTheGameIsPacked) {
  const struct {
    const char* name;
    const char* editedLine;
  } cases[] = {
      {"the line cut before the name", "c"},
      {"another name of the same length", "  xhara.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::GameFolder plain;
    plain.writeScenario("start.txt", {"＃全オーバーラップ", "そのまま", "  chara.bmp", "そのまま", "そのまま"});
    plain.writeBytes("chara.bmp", "BMbitmap");
    const EditedOnOpening edit(
        fs::weakly_canonical(plain.path()) / "start.txt",
        testing_support::scenarioBytes({"＃全オーバーラップ", "そのまま", c.editedLine, "そのまま", "そのまま"}));
    testing_support::GameFolder packed;
    const PackResult result = pack(plain.path(), packed.path(), true, {}, edit);
    EXPECT_EQ(result.status, PackResult::Status::Failed);
    EXPECT_EQ(result.message, "start.txt has changed since it was checked: pack the game again");
    EXPECT_FALSE(fs::exists(packed.path() / "start.st1"));
  }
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
