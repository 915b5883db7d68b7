// "＃セーブ" and "＃ロード" run as scenarios: files in the game folder, the
// confirming forms, restoring the position, packed saving and failures.
#include "commands/save/save_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/temporary_files.h"
#include "commands/script/scenario_loader.h"
#include "core/cp932.h"
#include "support/scenario_run.h"

namespace {

using testing_support::ScenarioRun;
using testing_support::ShownError;

// Binary mode keeps the "\r\n" pairs that the searches below look for. A file that can't be opened
// gives an empty string and no failure, so a test that needs the file must also check for text in
// it.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Builds the path as the engine shows it in its errors: the folder, a backslash, then the name
// just as the scenario wrote it, even when that name is itself absolute.
std::string folderPath(ScenarioRun& game, const std::string& name) {
  return game.folder().path().string() + "\\" + name;
}

// Saves an integer, an array element and a string, overwrites all three and loads. Each
// overwritten value differs from the saved one, so only a real load brings back 5, -3 and "花子".
TEST(SaveAndLoad, LoadingRestoresTheVariables) {
  ScenarioRun game({"＃変数宣言",
                    "x",
                    "札［2］",
                    "",
                    "＃変数宣言文字",
                    "名前",
                    "",
                    "x＝５",
                    "札［1］＝－３",
                    "＃文字変数代入",
                    "名前",
                    "花子",
                    "＃セーブ",
                    "save1",
                    "x＝９",
                    "札［1］＝０",
                    "＃文字変数代入",
                    "名前",
                    "太郎",
                    "＃ロード",
                    "save1",
                    "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{});
  EXPECT_EQ(game.variable("x"), 5);
  EXPECT_EQ(game.variable("札:1:"), -3);
  EXPECT_EQ(game.stringValue("名前"), "花子");
  // Without "復帰" the scenario goes on after the name line (the tick has
  // moved past the wait).
  EXPECT_EQ(game.engine().currentLine, 22);
  const std::string saved = readFile(game.folder().path() / "save1");
  // The bound in "札［2］" is inclusive: the save holds three elements, 0 to 2, each as a name line
  // and a value line. The elements never assigned are written as 0.
  EXPECT_NE(saved.find(core::sjis("x\r\n5\r\n札:0:\r\n0\r\n札:1:\r\n-3\r\n札:2:\r\n0\r\n")), std::string::npos);
  // Scenario lines count from 0, so 13 is the name line "save1" under "＃セーブ". The position saved
  // is the last line of the command, and a restoring load goes on with the line after it.
  EXPECT_NE(saved.find("start.txt\r\n0\r\n" + core::sjis("－－－－－今の行数") + "\r\n13\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(game.folder().path() / "save1~partial"));
}

TEST(SaveAndLoad, RestoringThePositionContinuesAfterTheSavingCommand) {
  ScenarioRun game({"＃変数宣言", "n", "", "＃セーブ", "save1", "n＝n＋１", "＃クリック待ち", "＃ロード復帰", "save1",
                    "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  EXPECT_EQ(game.engine().currentLine, 7);
  game.session().click(0, 0);
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{});
  // n came back as 0 and was counted up once more on the way to the wait.
  EXPECT_EQ(game.engine().currentLine, 7);
  // A load that moved the position but left n alone would give 2 here.
  EXPECT_EQ(game.variable("n"), 1);
}

// Saves inside a sub-scenario and loads from the start scenario, so the load has to rebuild the
// call stack as well as the line. The label "無い" exists nowhere; since save2 is there, the
// confirming load doesn't need it and reports no error.
TEST(SaveAndLoad, RestoringThePositionReturnsIntoTheSubScenario) {
  ScenarioRun game(
      {"＃変数宣言", "n", "", "＃別シナリオ", "sub.txt", "＃ロード確認復帰", "save2", "無い", "＃クリック待ち"});
  game.folder().writeScenario("sub.txt", {"＃セーブ", "save2", "n＝n＋１", "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  Engine& engine = game.engine();
  ASSERT_EQ(engine.callStack.depth, 1);
  ASSERT_EQ(engine.currentLine, 4);
  EXPECT_EQ(game.variable("n"), 1);
  const std::string saved = readFile(game.folder().path() / "save2");
  // The history is the depth, then a file name and return line for each caller, then the current
  // file. Here the depth is 1, and 4 is the line in start.txt that names sub.txt.
  EXPECT_NE(saved.find(core::sjis("別シナリオ履歴") + "\r\n1\r\nstart.txt\r\n4\r\nsub.txt\r\n"), std::string::npos);

  // The click ends sub.txt; back in the start scenario the load takes the
  // game into sub.txt again, after the saving command's name line.
  game.session().click(0, 0);
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{});
  EXPECT_EQ(engine.callStack.depth, 1);
  EXPECT_EQ(engine.callStack.currentFileName(), "sub.txt");
  // The return line must come back too, or the end of sub.txt would lead to the wrong place in
  // start.txt.
  EXPECT_EQ(engine.callStack.returnLines[0], 4);
  EXPECT_EQ(engine.currentLine, 4);
  EXPECT_EQ(game.variable("n"), 1);  // the saved 0, counted up again by the line after the name line
}

TEST(SaveAndLoad, JumpsAfterALoadFindTheLabelsOfTheLoadedFile) {
  ScenarioRun game(
      {"＃変数宣言", "n", "", "＃別シナリオ", "sub.txt", "＃ロード復帰", "save3", "＃ラベル", "先", "＃クリック待ち"});
  game.folder().writeScenario(
      "sub.txt", {"＃セーブ", "save3", "＃GO", "先", "n＝１００", "＃ラベル", "先", "n＝n＋１", "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  ASSERT_EQ(game.variable("n"), 1);
  // The sub-scenario ends and the start scenario loads the save, which takes
  // the game back into sub.txt before its jump.
  game.session().click(0, 0);
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{});
  EXPECT_EQ(game.engine().callStack.depth, 1);
  EXPECT_EQ(game.variable("n"), 1);
}

// "＃セーブ確認" takes a file name and a label, and jumps to the label when the file exists. x records
// the path taken: 2 means the first save fell through and the second jumped over "x＝３".
TEST(SaveAndLoad, ConfirmingSaveWritesOnlyANewFile) {
  ScenarioRun game({"＃変数宣言", "x", "", "x＝１", "＃セーブ確認", "save1", "既存", "x＝２", "＃セーブ確認", "save1",
                    "既存", "x＝３", "＃ラベル", "既存", "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{});
  // The first saves and goes on after its label line; the second finds the
  // file, does not write and goes on after the label.
  EXPECT_EQ(game.variable("x"), 2);
  EXPECT_EQ(game.engine().currentLine, 15);
  const std::string saved = readFile(game.folder().path() / "save1");
  // The file still holds x as 1; a second write would have stored 2.
  EXPECT_NE(saved.find("x\r\n1\r\n"), std::string::npos);
  // The confirming form has one more argument line, so the position saved is the label line, 6,
  // and not the name line, 5. A restoring load then doesn't run the label as a command.
  EXPECT_NE(saved.find(core::sjis("今の行数") + "\r\n6\r\n"), std::string::npos);
}

// Three confirming loads: a missing file and a folder of that name both count as no file and jump,
// while the real save loads. x is 0 before the last one, so the final 4 comes from save1, and the
// scenario goes on after the label line.
TEST(SaveAndLoad, ConfirmingLoadJumpsWhenThereIsNoFile) {
  ScenarioRun game({"＃変数宣言",
                    "x",
                    "",
                    "x＝４",
                    "＃セーブ",
                    "save1",
                    "x＝０",
                    "＃ロード確認",
                    "無いファイル",
                    "無し",
                    "x＝１００",
                    "＃ラベル",
                    "無し",
                    "＃ロード確認",
                    "フォルダ",
                    "無し２",
                    "x＝２００",
                    "＃ラベル",
                    "無し２",
                    "＃ロード確認",
                    "save1",
                    "無し",
                    "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  // The name goes through Shift-JIS and back, so the folder on disk is spelled as the engine's own
  // conversion of the scenario text would spell it.
  std::filesystem::create_directory(game.folder().path() / core::shiftJisToUtf8(core::sjis("フォルダ")));
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{});
  EXPECT_EQ(game.variable("x"), 4);
  EXPECT_EQ(game.engine().currentLine, 23);
}

// One scenario runs through the refusals in order, and the expected list depends on where each
// command resumes. A confirming form with an empty label leaves its name line to be run as a
// command, hence the extra error for "a". With an unknown label, the save form skips its
// arguments, but the load form leaves both to be run, hence the errors for "無い" and "無いラベル".
// "start.txt" serves as a file that surely exists. No save or load here succeeds, yet the
// declarations at the end are still refused.
TEST(SaveAndLoad, CommandRefusals) {
  ScenarioRun game({"＃変数宣言",
                    "x",
                    "",
                    "＃セーブ確認",
                    "",
                    "＃セーブ確認",
                    "a",
                    "",
                    "＃セーブ",
                    "",
                    "＃ロード確認",
                    "",
                    "＃ロード確認",
                    "a",
                    "",
                    "＃ロード",
                    "",
                    "＃ロード",
                    "無い",
                    "＃セーブ確認",
                    "start.txt",
                    "無いラベル",
                    "＃ロード確認",
                    "無い",
                    "無いラベル",
                    "＃変数宣言",
                    "＃変数宣言文字",
                    "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  const std::string missing = folderPath(game, "無い");
  EXPECT_EQ(game.errors(),
            (std::vector<ShownError>{{"＃セーブ（上書き確認）する", "ファイル名がありません"},
                                     {"＃セーブ上書き確認時の", "ラベル名がありません"},
                                     {"シナリオ上のミスです。", "a"},
                                     {"＃セーブするファイル名がありません", ""},
                                     {"＃ロード（ファイル確認）する", "ファイル名がありません"},
                                     {"＃ロード確認時（指定ファイルがない場合）の", "飛び先ラベル名がありません"},
                                     {"シナリオ上のミスです。", "a"},
                                     {"＃ロードするファイル名がありません", ""},
                                     {"ファイルが開けません", missing},
                                     {"上書き確認時のラベルが見つかりません", "無いラベル"},
                                     {"＃ロード確認時のラベルが見つかりません", "無いラベル"},
                                     {"シナリオ上のミスです。", "無い"},
                                     {"シナリオ上のミスです。", "無いラベル"},
                                     // Declarations must come before the first save or load.
                                     {"「＃変数宣言」は「＃セーブ・ロード」の前にしてください",
                                      "（ロード時にデータを破壊する恐れがあります）"},
                                     {"「＃変数宣言（文字）」は「＃セーブ・ロード」の前にしてください",
                                      "（ロード時にデータを破壊する恐れがあります）"}}));
}

// Tries a parent step, a rooted path and a drive letter. The save and the load refuse with
// different messages, and both show the name joined to the game folder.
TEST(SaveAndLoad, NamesMayNotLeaveTheGameFolder) {
  ScenarioRun game(
      {"＃セーブ", "..\\外", "＃セーブ", "/tmp/外", "＃セーブ", "C:\\外", "＃ロード", "..\\外", "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  EXPECT_EQ(game.errors(), (std::vector<ShownError>{{"ファイルのオープンに失敗しました", folderPath(game, "..\\外")},
                                                    {"ファイルのオープンに失敗しました", folderPath(game, "/tmp/外")},
                                                    {"ファイルのオープンに失敗しました", folderPath(game, "C:\\外")},
                                                    {"ファイルが開けません", folderPath(game, "..\\外")}}));
  EXPECT_FALSE(std::filesystem::exists(game.folder().path().parent_path() / "外"));
}

// The save is cut while the scenario waits for the click, so the load meets a file whose variables
// at the front are whole and only the end is damaged.
TEST(SaveAndLoad, ACutFileReportsTheFooter) {
  ScenarioRun game({"＃変数宣言", "x", "", "x＝５", "＃セーブ", "save1", "x＝６", "＃クリック待ち", "＃ロード", "save1",
                    "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  const std::filesystem::path file = game.folder().path() / "save1";
  std::string saved = readFile(file);
  saved.resize(saved.size() - 20);
  game.folder().writeBytes("save1", saved);
  game.session().click(0, 0);
  game.runPastErrors();
  EXPECT_EQ(game.errors(), (std::vector<ShownError>{{"フッター が破壊されています", folderPath(game, "save1")}}));
  // x keeps 6 although the file's 5 is still readable: the footer is checked before any loaded
  // value reaches the game.
  EXPECT_EQ(game.variable("x"), 6);
}

// The handwritten save has one variable, as the game does, but it is called y and not x. An equal
// count is not enough for a match.
TEST(SaveAndLoad, DataOfAnotherGameIsRefused) {
  ScenarioRun game({"＃変数宣言", "x", "", "＃ロード", "save1", "＃クリック待ち"});
  game.folder().writeScenario(
      "save1", {"－－－－－－－－－－－－モノガタリ丸変数データ", "1", "y", "5", "－モノガタリ丸文字変数データ", "0",
                "－別シナリオ履歴", "0", "start.txt", "0", "－今の行数", "4", "－モノガタリ丸データ終了", ""});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  EXPECT_EQ(game.errors(),
            (std::vector<ShownError>{{"このデータは現在のゲームデータではありません", folderPath(game, "save1")}}));
}

// A result for the replaced file writer to return, paired with the error the player must then see.
struct FailedWrite {
  assets::WriteStatus status;
  ShownError error;
};

// Runs the same interrupted save once for each FailedWrite in the Failures list below.
class InterruptedSave : public ::testing::TestWithParam<FailedWrite> {};

// The first save is written normally with x at 5. The click then starts a second save of the same
// name with x at 9, which fails.
TEST_P(InterruptedSave, LeavesTheOldFileIntact) {
  ScenarioRun game({"＃変数宣言", "x", "", "x＝５", "＃セーブ", "save1", "x＝９", "＃クリック待ち", "＃セーブ", "save1",
                    "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  const std::filesystem::path file = game.folder().path() / "save1";
  const std::string before = readFile(file);
  // Stops the test here if the first save is missing; otherwise the comparison at the end could
  // pass on two empty strings.
  ASSERT_NE(before.find("x\r\n5\r\n"), std::string::npos);

  // The disk fails half way: the partial text reaches the file it writes.
  const assets::WriteStatus status = GetParam().status;
  // Writes the first half of the bytes for real and then reports failure. Because save1 must stay
  // unchanged, the path handed to this writer has to be some other file, which replaces the save
  // only after a full write.
  game.engine().save.writeFile = [status](const std::filesystem::path& path, std::string_view bytes) {
    assets::writeHostFile(path, bytes.substr(0, bytes.size() / 2));
    return status;
  };
  game.session().click(0, 0);
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{GetParam().error});
  EXPECT_EQ(readFile(file), before);
  // The failed save must also remove its own half-written temporary file, without waiting for the
  // next start.
  for (const auto& entry : std::filesystem::directory_iterator(game.folder().path()))
    EXPECT_FALSE(assets::isTemporaryFileName(entry.path().filename().string())) << entry.path();
}

// The first run only produces a valid save. The second gets it beside two 20-byte leftovers, one
// under a temporary name and one under the packed work name.
TEST(SaveAndLoad, WhatAKilledSaveLeftGoesAtTheNextStartAndTheOldSaveLoads) {
  ScenarioRun first({"＃変数宣言", "x", "", "x＝５", "＃セーブ", "save1", "＃クリック待ち"});
  ASSERT_TRUE(first.start());
  first.runPastErrors();
  const std::string saved = readFile(first.folder().path() / "save1");

  // A later save killed half way, plain and packed.
  ScenarioRun second({"＃変数宣言", "x", "", "＃ロード", "save1", "＃クリック待ち"});
  second.folder().writeBytes("save1", saved);
  second.folder().writeBytes("~partial.0123456789abcdef", saved.substr(0, 20));
  second.folder().writeBytes("SAV_D_DMY", saved.substr(0, 20));
  ASSERT_TRUE(second.start());
  // Checked before the scenario runs, so it is start() that removes the leftovers and not the
  // load.
  EXPECT_FALSE(std::filesystem::exists(second.folder().path() / "~partial.0123456789abcdef"));
  EXPECT_FALSE(std::filesystem::exists(second.folder().path() / "SAV_D_DMY"));
  second.runPastErrors();
  EXPECT_EQ(second.errors(), std::vector<ShownError>{});
  // The second scenario never assigns x, so 5 can only come from the save.
  EXPECT_EQ(second.variable("x"), 5);
}

// The name has no parent step and no root, so its text alone looks acceptable. Refusing it means
// finding out where the folder link leads.
TEST(SaveAndLoad, ASaveThroughAFolderLinkToOutsideIsRefused) {
  testing_support::GameFolder outside;
  ScenarioRun game({"＃セーブ", "saves\\save1", "＃クリック待ち"});
  std::filesystem::create_directory_symlink(outside.path(), game.folder().path() / "saves");
  ASSERT_TRUE(game.start());
  game.runPastErrors();
  EXPECT_EQ(game.errors(),
            (std::vector<ShownError>{{"ファイルのオープンに失敗しました", folderPath(game, "saves\\save1")}}));
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

// Both failures come after bytes have reached the disk, so both need the cleanup. They differ in
// the message, and neither message shows a path.
INSTANTIATE_TEST_SUITE_P(Failures, InterruptedSave,
                         ::testing::Values(FailedWrite{assets::WriteStatus::WriteFailed,
                                                       {"書き込みエラー発生", "何らかのマシントラブルが考えられます"}},
                                           FailedWrite{assets::WriteStatus::CloseFailed,
                                                       {"ファイルをクローズできません",
                                                        "何らかのマシントラブルと考えられます"}}));

// The writer reports that it could not open the file and writes nothing. Unlike the write and
// close failures, this error names the path, and no empty save1 may be left behind.
TEST(SaveAndLoad, AFileThatCannotBeCreatedIsReported) {
  ScenarioRun game({"＃セーブ", "save1", "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.engine().save.writeFile = [](const std::filesystem::path&, std::string_view) {
    return assets::WriteStatus::OpenFailed;
  };
  game.runPastErrors();
  EXPECT_EQ(game.errors(), (std::vector<ShownError>{{"ファイルのオープンに失敗しました", folderPath(game, "save1")}}));
  EXPECT_FALSE(std::filesystem::exists(game.folder().path() / "save1"));
}

// With packed saving on, the file must not be readable as text, yet the load must still turn x
// from 6 back to 5. That load also proves the file exists, which the two searches for absent text
// can't show.
TEST(SaveAndLoad, PackedSavesAreScrambledAndLoadBack) {
  ScenarioRun game(
      {"＃変数宣言", "x", "", "x＝５", "＃セーブ", "save1", "x＝６", "＃ロード", "save1", "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  game.engine().save.packedSaving = true;
  // Put there after start(), so the load itself meets a stale work file and has to cope with it.
  game.folder().writeBytes("LOD_D_DMY", "left over");
  game.runPastErrors();
  EXPECT_EQ(game.errors(), std::vector<ShownError>{});
  EXPECT_EQ(game.variable("x"), 5);
  const std::string saved = readFile(game.folder().path() / "save1");
  // A plain save has this title in its section headings and ends its lines with "\r\n"; neither
  // may show in a packed one.
  EXPECT_EQ(saved.find(core::sjis("モノガタリ丸")), std::string::npos);
  EXPECT_EQ(saved.find("\r\n"), std::string::npos);
  // No work file may outlive the save and the load, including the stale one planted above.
  for (const char* work : {"SAV_D_DMY", "LOD_D_DMY", "SAV_D_TMP"})
    EXPECT_FALSE(std::filesystem::exists(game.folder().path() / work)) << work;
}

}  // namespace
