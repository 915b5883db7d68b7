// The save file text: its exact layout and every refusal of the reader.
#include "save/save_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "vars/declarations.h"

namespace {

using save::readSaveText;
using save::writeSaveText;

// Compares the writer's output with literal line tables, then gives the reader good and damaged
// text. The tables hold UTF-8 lines; joined() turns them into Shift-JIS and ends them with CRLF,
// the last one included, so an empty table becomes an empty text. SavedGame supplies the variables
// and call stack to write, and its numeric table is also what the reader checks a file's names
// against. Damaged files are mostly the well-formed table with one line swapped by withLine().
std::string joined(const std::vector<std::string>& utf8Lines) {
  std::string text;
  for (const std::string& line : utf8Lines) text += core::sjis(line) + "\r\n";
  return text;
}

// Depth 0 in start.st1, with z left at its initial 0. text() writes the tables as they stand at
// the call, so a test changes them first.
struct SavedGame {
  vars::VariableTable numeric;
  vars::StringVariableTable strings;
  script::ScenarioCallStack stack;

  SavedGame() {
    // Slots follow declaration order: values[0] is x, values[1] is y, values[2] is z.
    for (const char* name : {"x", "y", "z"}) vars::declareNumericVariable(numeric, name);
    numeric.values[0] = 5;
    numeric.values[1] = -1;
    // Level 0 is written even at depth 0, so it needs a file name.
    stack.fileNames[0].assign("start.st1");
  }
  std::string text(int currentLine = 120) const { return writeSaveText(numeric, strings, stack, currentLine); }
};

// Other tests pick these lines by index: 1 is the numeric count, 2 to 7 the names and values, 9
// the string count, 11 the depth, 12 and 13 level 0's file and return line, 15 the current line.
// Moving a line makes withLine() damage a different field.
const std::vector<std::string> kThreeVariables = {"－－－－－－－－－－－－モノガタリ丸変数データ",
                                                  "3",
                                                  "x",
                                                  "5",
                                                  "y",
                                                  "-1",
                                                  "z",
                                                  "0",
                                                  "－－－－－－－－－－－－モノガタリ丸文字変数データ",
                                                  "0",
                                                  "－－－－－－別シナリオ履歴",
                                                  "0",
                                                  "start.st1",
                                                  "0",
                                                  "－－－－－今の行数",
                                                  "120",
                                                  "－－－－－－－－－－－－モノガタリ丸データ終了"};

TEST(SaveText, ThreeVariablesAtDepthZeroGiveSeventeenLines) {
  SavedGame game;
  EXPECT_EQ(game.text(), joined(kThreeVariables));
  EXPECT_EQ(kThreeVariables.size(), 17u);
}

TEST(SaveText, ArraysStringsAndLevelsAreWrittenInOrder) {
  SavedGame game;
  // The bound 2 is the highest index, so the array takes three slots after x, y and z. The count
  // becomes 6, and values[4] is element 1, written as 札:1:.
  vars::declareNumericVariable(game.numeric, core::sjis("札［2］"));
  game.numeric.values[4] = 8;
  vars::declareStringVariable(game.strings, core::sjis("名前"));
  game.strings.values[0].assign(core::sjis("花子"));
  // Depth 1 writes two levels, each as a file name and a return line.
  game.stack.depth = 1;
  game.stack.returnLines[0] = 7;
  game.stack.fileNames[1].assign(core::sjis("sub\\二.st1"));
  EXPECT_EQ(game.text(3), joined({"－－－－－－－－－－－－モノガタリ丸変数データ",
                                  "6",
                                  "x",
                                  "5",
                                  "y",
                                  "-1",
                                  "z",
                                  "0",
                                  "札:0:",
                                  "0",
                                  "札:1:",
                                  "8",
                                  "札:2:",
                                  "0",
                                  "－－－－－－－－－－－－モノガタリ丸文字変数データ",
                                  "1",
                                  "名前",
                                  "花子",
                                  "－－－－－－別シナリオ履歴",
                                  "1",
                                  "start.st1",
                                  "7",
                                  "sub\\二.st1",
                                  "0",
                                  "－－－－－今の行数",
                                  "3",
                                  "－－－－－－－－－－－－モノガタリ丸データ終了"}));
}

TEST(SaveText, ReadingGivesBackWhatWasWritten) {
  SavedGame game;
  vars::declareStringVariable(game.strings, core::sjis("名前"));
  game.strings.values[0].assign(core::sjis("花子"));
  game.stack.depth = 1;
  game.stack.returnLines[0] = 7;
  game.stack.fileNames[1].assign("sub.st1");
  const save::ReadResult result = readSaveText(game.text(42), game.numeric, true);
  ASSERT_TRUE(result.save) << core::shiftJisToUtf8(result.errorMessage);
  EXPECT_EQ(result.save->numeric, (std::vector<std::pair<std::string, int>>{{"x", 5}, {"y", -1}, {"z", 0}}));
  EXPECT_EQ(result.save->strings,
            (std::vector<std::pair<std::string, std::string>>{{core::sjis("名前"), core::sjis("花子")}}));
  ASSERT_EQ(result.save->levels.size(), 2u);
  EXPECT_EQ(result.save->levels[0].fileName, "start.st1");
  EXPECT_EQ(result.save->levels[0].returnLine, 7);
  EXPECT_EQ(result.save->levels[1].fileName, "sub.st1");
  EXPECT_EQ(result.save->currentLine, 42);
  EXPECT_TRUE(result.save->levelZeroIsStart);

  // Line ends of a bare LF read the same.
  std::string bare = game.text(42);
  // Erasing one character at the match removes the \r and keeps the \n; the loop ends when no pair
  // is left.
  for (std::size_t at; (at = bare.find("\r\n")) != std::string::npos;) bare.erase(at, 1);
  EXPECT_TRUE(readSaveText(bare, game.numeric, true).save);
}

struct DamagedCase {
  const char* what;
  std::vector<std::string> lines;  // UTF-8
  bool withPosition;
  const char* message;  // UTF-8
};

// Changes a copy, so the shared table stays whole. The index must be below 17, as operator[] does
// not check it.
std::vector<std::string> withLine(std::size_t index, const std::string& line) {
  std::vector<std::string> lines = kThreeVariables;
  lines[index] = line;
  return lines;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// The message is compared too, because it tells which of the reader's checks refused the file.
TEST_P(DamagedFile, IsRefusedWithItsMessage) {
  SavedGame game;
  const save::ReadResult result = readSaveText(joined(GetParam().lines), game.numeric, GetParam().withPosition);
  EXPECT_FALSE(result.save) << GetParam().what;
  EXPECT_EQ(core::shiftJisToUtf8(result.errorMessage), GetParam().message) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, DamagedFile,
    ::testing::Values(
        DamagedCase{"cut short", std::vector<std::string>(kThreeVariables.begin(), kThreeVariables.end() - 3), false,
                    "フッター が破壊されています"},
        DamagedCase{"no header", withLine(0, "セーブ"), false, "データ形式が 違います"},
        DamagedCase{"empty", {}, false, "データ形式が 違います"},
        DamagedCase{"count too high", withLine(1, "4"), false, " モノガタリ丸文字変数データが破壊されています"},
        DamagedCase{"string count", withLine(9, "1"), false, "シナリオ履歴データ が破壊されています"},
        DamagedCase{"other game", withLine(6, "w"), false, "このデータは現在のゲームデータではありません"},
        DamagedCase{"negative count", withLine(1, "-1"), false, "データ形式が 違います"},
        DamagedCase{"count past the buffer", withLine(1, "99999999999"), false, "データ形式が 違います"},
        DamagedCase{"negative string count", withLine(9, "-3"), false, "データ形式が 違います"},
        DamagedCase{"value beyond int", withLine(5, "99999999999"), false, "データ形式が 違います"},
        DamagedCase{"name beyond its slot", withLine(2, std::string(55, 'x') + "x"), false,
                    "このデータは現在のゲームデータではありません"},
        DamagedCase{"depth beyond the stack", withLine(11, "1002"), true, "データ形式が 違います"},
        DamagedCase{"negative depth", withLine(11, "-1"), true, "データ形式が 違います"},
        DamagedCase{"line past the store", withLine(15, "5000"), true, "データ形式が 違います"},
        DamagedCase{"return line past the store", withLine(13, "123456"), true, "データ形式が 違います"},
        DamagedCase{"line too long", withLine(3, std::string(211, '1')), false,
                    "１行のデータが長すぎます（データ破壊）"}));

TEST(DamagedFile, NamesLongerThanTheirSlotsAreRefused) {
  // The declared names still stand somewhere in the file, as the check asks.
  std::vector<std::string> lines = kThreeVariables;
  lines[2] = std::string(55, 'n');
  // The inserted pair is a string variable x with the value y. The count of 1 makes it part of the
  // string section, so the layout still holds and the 55-letter name is what gets refused.
  lines[9] = "1";
  lines.insert(lines.begin() + 10, {"x", "y"});
  SavedGame game;
  // "x" stands on the inserted line, "y" and "z" on their own.
  const save::ReadResult result = readSaveText(joined(lines), game.numeric, false);
  EXPECT_EQ(core::shiftJisToUtf8(result.errorMessage), "データ形式が 違います");
}

TEST(DamagedFile, TheHistoryMattersOnlyWhenThePositionIsRestored) {
  SavedGame game;
  // A depth of 5000 is past the stack; the same text goes through both modes.
  const std::string text = joined(withLine(11, "5000"));
  EXPECT_TRUE(readSaveText(text, game.numeric, false).save);
  EXPECT_FALSE(readSaveText(text, game.numeric, true).save);
  // A history that does not begin with the start scenario is left to the
  // load, which keeps the variables it read.
  const save::ReadResult foreignStart = readSaveText(joined(withLine(12, "other.st1")), game.numeric, true);
  ASSERT_TRUE(foreignStart.save);
  EXPECT_FALSE(foreignStart.save->levelZeroIsStart);
}

TEST(DamagedFile, MoreLinesThanTheBufferHolds) {
  SavedGame game;
  std::string text = game.text();
  // Blank lines count as lines, so these and the 17 real ones overfill the buffer. The text also
  // no longer starts with its header, so the expected message shows that the line count is checked
  // before the header.
  text.insert(0, std::string(save::kMaxSaveLines, '\n'));
  EXPECT_EQ(core::shiftJisToUtf8(readSaveText(text, game.numeric, false).errorMessage),
            "データ行が長すぎます（データ破壊）");
}

}  // namespace
