// Game files that are folders, FIFOs or fail while read: each command gives
// its own message and the game goes on; nothing waits for a writer.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "assets/file_reader.h"
#include "assets/scrambling.h"
#include "commands/engine.h"
#include "jpeg_writer.h"
#include "support/scenario_run.h"

namespace {

using testing_support::ScenarioRun;
using testing_support::ShownError;

enum class Special { Folder, Fifo, FailingRead };

const char* specialName(Special special) {
  switch (special) {
    case Special::Folder: return "folder";
    case Special::Fifo: return "FIFO";
    case Special::FailingRead: return "failing read";
  }
  return "";
}

// The host's calls, except that reading the named files fails after they
// were opened, as an I/O error does; counts the bytes read.
class FailingReads final : public assets::FileCalls {
 public:
  explicit FailingReads(std::set<std::string> names) : names_(std::move(names)) {}
  mutable std::size_t bytesRead = 0;
  int openForReading(const std::filesystem::path& path) const override {
    const int descriptor = assets::hostFileCalls().openForReading(path);
    if (descriptor >= 0 && names_.count(path.filename().string())) failing_.insert(descriptor);
    return descriptor;
  }
  std::optional<assets::FileFacts> describe(int descriptor) const override {
    return assets::hostFileCalls().describe(descriptor);
  }
  bool makeBlocking(int descriptor) const override { return assets::hostFileCalls().makeBlocking(descriptor); }
  assets::ChunkRead read(int descriptor, std::span<char> buffer) const override {
    if (failing_.count(descriptor)) return {assets::ChunkRead::Kind::Failed, 0};
    const assets::ChunkRead chunk = assets::hostFileCalls().read(descriptor, buffer);
    bytesRead += chunk.count;
    return chunk;
  }
  void close(int descriptor) const override {
    failing_.erase(descriptor);
    assets::hostFileCalls().close(descriptor);
  }

 private:
  std::set<std::string> names_;
  mutable std::set<int> failing_;
};

void makeSpecial(const std::filesystem::path& path, Special special) {
  switch (special) {
    case Special::Folder: std::filesystem::create_directories(path); break;
    case Special::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Special::FailingRead: break;
  }
}

struct Case {
  const char* name;
  std::string file;
  std::vector<std::string> lines;  // between the declaration and the end marker
  // By kind of special file; the folder path is put before a detail "\".
  std::vector<ShownError> folder, fifo, failingRead;
};

const std::vector<ShownError>& expected(const Case& test, Special special) {
  return special == Special::Folder ? test.folder : special == Special::Fifo ? test.fifo : test.failingRead;
}

TEST(SpecialFilesTest, EachCommandReportsItsOwnMessageAndTheGameGoesOn) {
  const std::vector<ShownError> none;
  const ShownError noPicture{"＃絵のファイル名が違います", "p.bmp"};
  const ShownError noSubScenario{"別シナリオのファイルがありません。", "sub.txt"};
  const ShownError noLoad{"ファイルが開けません", "\\save1"};
  const Case cases[] = {
      {"picture", "p.bmp", {"＃絵", "p.bmp"}, {noPicture}, {noPicture}, {noPicture}},
      {"sub-scenario",
       "sub.txt",
       {"＃別シナリオ", "sub.txt"},
       {noSubScenario},
       {noSubScenario},
       {{"ファイルがオープンできません", "sub.txt"},
        {"別シナリオのファイルがないか、ファイルに異常が起きました。", "sub.txt"}}},
      {"right-click scenario",
       "menu.txt",
       {"＃右クリックシナリオ", "menu.txt"},
       {{"右クリックシナリオのファイルがありません", "menu.txt"}},
       {{"右クリックシナリオのファイルがありません", "menu.txt"}},
       none},
      {"load", "save1", {"＃ロード", "save1"}, {noLoad}, {noLoad}, {noLoad}},
      // A FIFO in a save's place is replaced like any file.
      {"save", "save1", {"＃セーブ", "save1"}, {{"ファイルのオープンに失敗しました", "\\save1"}}, none, none},
      {"settings", "yume.ini", {}, none, none, none},
  };
  for (const Case& test : cases) {
    for (Special special : {Special::Folder, Special::Fifo, Special::FailingRead}) {
      SCOPED_TRACE(std::string(test.name) + " as " + specialName(special));
      std::vector<std::string> lines = {"＃変数宣言", "x", ""};
      lines.insert(lines.end(), test.lines.begin(), test.lines.end());
      lines.insert(lines.end(), {"x＝１", "＃クリック待ち"});
      ScenarioRun game({});
      game.folder().writeScenario("start.txt", lines);
      if (special == Special::FailingRead) {
        game.folder().writeBytes(test.file, "BM");
      } else {
        makeSpecial(game.folder().path() / test.file, special);
      }
      const FailingReads failing({test.file});
      game.engine().assets.gameFolder.setFileCalls(failing);
      ASSERT_TRUE(game.start());
      game.runPastErrors();

      std::vector<ShownError> wanted = expected(test, special);
      for (ShownError& error : wanted)
        if (error.detail.starts_with("\\")) error.detail = game.folder().path().string() + error.detail;
      EXPECT_EQ(game.errors(), wanted);
      EXPECT_EQ(game.variable("x"), 1);
      EXPECT_TRUE(game.engine().wait.clickWait);
      for (const auto& box : game.platform().messageBoxes()) EXPECT_FALSE(box.text.starts_with("INI")) << box.text;
    }
  }
}

TEST(SpecialFilesTest, AStartScenarioThatIsNoFileStopsTheStartWithItsMessage) {
  for (Special special : {Special::Folder, Special::Fifo}) {
    SCOPED_TRACE(specialName(special));
    testing_support::GameRun game;
    makeSpecial(game.folder().path() / "start.st1", special);
    makeSpecial(game.folder().path() / "start.txt", special);
    EXPECT_FALSE(game.start({}));
    ASSERT_FALSE(game.platform().messageBoxes().empty());
    EXPECT_EQ(game.platform().messageBoxes().back().text, "startシナリオがありません");
  }
}

// Packed pictures: a bitmap, a character and a JPEG, and the JPEG's work
// file, each a folder or a FIFO.
TEST(SpecialFilesTest, PackedPicturesAndTheirWorkFile) {
  struct PictureCase {
    const char* name;
    std::string special;  // made a folder or a FIFO
    std::vector<std::string> lines;
    std::vector<ShownError> errors;
  };
  const PictureCase cases[] = {
      {"bitmap", "bg.sb1", {"＃絵", "bg"}, {{"＃絵のファイル名が違います", "bg"}}},
      {"character", "chara.sb1", {"＃人物", "chara"}, {{"＃人物のファイル名が違います", "chara"}}},
      // Not a JPEG then, and there is no bitmap of that name.
      {"JPEG", "photo.sj1", {"＃絵", "photo"}, {{"＃絵のファイル名が違います", "photo"}}},
      // A folder: the JPEG cannot be unscrambled for the decoder, so there
      // is no picture, and the picture commands show no JPEG status. A FIFO
      // is replaced by the work file like any file.
      {"JPEG work file", "jp_deco", {"＃絵", "photo"}, {}},
  };
  for (const PictureCase& test : cases) {
    for (Special special : {Special::Folder, Special::Fifo}) {
      SCOPED_TRACE(std::string(test.name) + " as " + specialName(special));
      std::vector<std::string> lines = {"＃変数宣言", "x", ""};
      lines.insert(lines.end(), test.lines.begin(), test.lines.end());
      lines.insert(lines.end(), {"x＝１", "＃クリック待ち"});
      std::string start = testing_support::scenarioBytes(lines);
      assets::byteScramble(start, assets::kDefaultByteKey);
      testing_support::GameRun game;
      game.folder().writeBytes("start.st1", start);
      const std::vector<std::uint8_t> grey =
          fixtures::encodeJpeg(8, 8, fixtures::JpegColours::Grey, std::vector<std::uint8_t>(64, 128), 90);
      std::string jpeg(grey.begin(), grey.end());
      assets::byteScramble(jpeg, assets::kDefaultByteKey);
      if (test.special != "photo.sj1") game.folder().writeBytes("photo.sj1", jpeg);
      makeSpecial(game.folder().path() / test.special, special);
      game.engine().settings.windowMode = session::WindowMode::Windowed;
      ASSERT_TRUE(game.start({}));
      ASSERT_TRUE(game.engine().shell.packedMode);
      game.runPastErrors();
      EXPECT_EQ(game.errors(), test.errors);
      EXPECT_EQ(game.variable("x"), 1);
    }
  }
}

// Far beyond any legal scenario: only a bounded prefix is read, and the
// line limits or the open failure decide as a read byte by byte would.
TEST(SpecialFilesTest, AHugeStartScenarioIsRefusedFromItsFirstBytes) {
  std::string random(8 << 20, '\0');
  std::mt19937 generator(9);
  for (char& byte : random) byte = static_cast<char>(generator());
  std::string manyLines;
  while (manyLines.size() < random.size()) manyLines += "a\r\n";
  const std::string tabs = testing_support::scenarioBytes({"＃終了"}) + "\r\n" + std::string(3 << 20, '\t');
  struct HugeCase {
    const char* name;
    const char* file;
    const std::string& bytes;
    ShownError firstError;
  };
  const HugeCase cases[] = {
      {"random packed", "start.st1", random, {"シナリオに９５文字を超えた行が存在します", "start.st1"}},
      {"many lines", "start.txt", manyLines, {"シナリオが４５００行を超えています", "start.txt"}},
      {"stuffed with tabs", "start.txt", tabs, {"ファイルがオープンできません", "start.txt"}},
  };
  for (const HugeCase& test : cases) {
    SCOPED_TRACE(test.name);
    testing_support::GameRun game;
    game.folder().writeBytes(test.file, test.bytes);
    const FailingReads counting({});
    game.engine().assets.gameFolder.setFileCalls(counting);
    game.engine().settings.windowMode = session::WindowMode::Windowed;
    game.start({});
    const std::vector<ShownError> errors = game.errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), test.firstError);
    EXPECT_LT(counting.bytesRead, std::size_t{3} << 20);
  }
}

}  // namespace
