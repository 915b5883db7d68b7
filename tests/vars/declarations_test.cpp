// Declaration rules of numeric, array and string variables, and the name
// index they are found through.
#include "vars/declarations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"

namespace {

using vars::StringVariableTable;
using vars::VariableTable;

// Keeps the texts in the order they were reported and drops the details, which the tests check
// separately where they matter.
std::vector<std::string> messages(const vars::DeclarationResult& result) {
  std::vector<std::string> texts;
  for (const vars::Report& report : result.reports) texts.push_back(core::shiftJisToUtf8(report.message));
  return texts;
}

// The literals in this file are UTF-8, while names are stored and measured in Shift-JIS. The
// conversion matters for the length limits, where a full-width character counts as two bytes.
vars::DeclarationResult declare(VariableTable& table, const std::string& utf8Line) {
  return vars::declareNumericVariable(table, core::sjis(utf8Line));
}

struct NameCase {
  const char* line;     // UTF-8
  const char* refusal;  // UTF-8 message, or "" when accepted
};

class NumericName : public ::testing::TestWithParam<NameCase> {};

TEST_P(NumericName, IsAcceptedOrRefused) {
  VariableTable table;
  const vars::DeclarationResult result = declare(table, GetParam().line);
  // An empty refusal stands for an accepted name. A refused one must report exactly one message,
  // repeat the line unchanged as the detail and leave the table empty.
  if (*GetParam().refusal == 0) {
    EXPECT_TRUE(result.reports.empty()) << GetParam().line;
    EXPECT_GT(table.count, 0);
  } else {
    EXPECT_EQ(messages(result), std::vector<std::string>{GetParam().refusal}) << GetParam().line;
    EXPECT_EQ(result.reports[0].detail, core::sjis(GetParam().line));
    EXPECT_EQ(table.count, 0);
  }
}

// A name made up of digits, operators, brackets and blanks, in either width, counts as a number,
// but a dot makes it a name. The long name is 25 kana, or 50 bytes, so one more letter gives 51.
// With an array size of 10 its last element adds ":10:" and has 54 bytes; with 100 it would add
// ":100:" and need 55.
INSTANTIATE_TEST_SUITE_P(
    Rules, NumericName,
    ::testing::Values(
        NameCase{"123", "変数に数字を宣言しています"}, NameCase{"１２３", "変数に数字を宣言しています"},
        NameCase{"(1+2)", "変数に数字を宣言しています"}, NameCase{"１　２", "変数に数字を宣言しています"},
        NameCase{"\t-%/*", "変数に数字を宣言しています"}, NameCase{"1.5", ""}, NameCase{"a1", ""}, NameCase{"//注", ""},
        NameCase{"所持金 ", ""}, NameCase{"あいうえおかきくけこさしすせそたちつてとなにぬねの", ""},
        NameCase{"あいうえおかきくけこさしすせそたちつてとなにぬねのa", "変数名が５０（全角２５）文字を超えています"},
        NameCase{"［", "配列変数に閉じカッコがありません"}, NameCase{"札］［３", "配列変数の閉じカッコの位置が変です"},
        NameCase{"札［０］", "配列の最大値が０またはマイナスになりました"},
        NameCase{"札［－２］", "配列の最大値が０またはマイナスになりました"},
        NameCase{"札［ｘ］", "配列の最大値の指定が間違っています"},
        // An element name must fit its 54-byte slot.
        NameCase{"あいうえおかきくけこさしすせそたちつてとなにぬねの［１０］", ""},
        NameCase{"あいうえおかきくけこさしすせそたちつてとなにぬねの［１００］", "配列変数名が長すぎます"}));

TEST(NumericDeclaration, NamesDifferByEveryByte) {
  VariableTable table;
  EXPECT_TRUE(declare(table, "所持金").reports.empty());
  EXPECT_EQ(messages(declare(table, "所持金")), std::vector<std::string>{"同じ名前の変数を宣言しています"});
  // A trailing blank is kept as part of the name, and full-width and half-width letters are
  // different bytes. The refused duplicate adds nothing, so four entries remain.
  EXPECT_TRUE(declare(table, "所持金 ").reports.empty());
  EXPECT_TRUE(declare(table, "ａ").reports.empty());
  EXPECT_TRUE(declare(table, "a").reports.empty());
  EXPECT_EQ(table.count, 4);
}

TEST(ArrayDeclaration, MakesConsecutiveElementsAndRefusesTheSameBase) {
  VariableTable table;
  EXPECT_TRUE(declare(table, "枚数").reports.empty());
  // 枚数 is entry 0, and its value is used by the size formula below: 枚数＊２ is 4.
  table.values[0] = 2;
  EXPECT_TRUE(declare(table, "カード［3］").reports.empty());
  EXPECT_TRUE(declare(table, "札［枚数＊２］").reports.empty());
  // The number in brackets is the highest index, not the count. カード［3］ makes elements 0 to 3 and 札
  // makes 0 to 4, so the last one is entry 1 + 4 + 4 = 9.
  ASSERT_EQ(table.count, 1 + 4 + 5);
  for (int index = 0; index <= 3; ++index)
    EXPECT_EQ(table.names[static_cast<std::size_t>(1 + index)].view(),
              core::sjis("カード:" + std::to_string(index) + ":"));
  EXPECT_EQ(table.names[9].view(), core::sjis("札:4:"));
  // The base is refused even with a different size, since elements such as カード:0: already exist.
  EXPECT_EQ(messages(declare(table, "カード［5］")), std::vector<std::string>{"同じ名前の配列変数を宣言しています"});
  // The base name is no entry: a plain variable may share it.
  EXPECT_TRUE(declare(table, "カード").reports.empty());
}

TEST(NumericDeclaration, TotalsAbove10000CloseTheBlock) {
  VariableTable table;
  // This fills entries 0 to 9998, so the next declaration is the 10000th and is still within the
  // limit.
  for (int index = 0; index < 9999; ++index) ASSERT_TRUE(declare(table, "v" + std::to_string(index)).reports.empty());
  vars::DeclarationResult result = declare(table, "tenThousand");
  EXPECT_TRUE(result.reports.empty());
  EXPECT_FALSE(result.closeBlock);
  result = declare(table, "oneMore");
  EXPECT_EQ(messages(result), std::vector<std::string>{"変数のトータルが10000を超えました"});
  EXPECT_EQ(core::shiftJisToUtf8(result.reports[0].detail), "シナリオをもう一度チェックして下さい");
  EXPECT_TRUE(result.closeBlock);
  // The entry stays.
  EXPECT_EQ(table.count, 10001);
  // The entry over the limit is stored and can be found at index 10000, so the table needs room
  // beyond the limit itself.
  EXPECT_EQ(vars::findNumericVariable(table, "oneMore"), 10000);
}

TEST(ArrayDeclaration, AnArrayThatDoesNotFitIsCutAt10000) {
  VariableTable table;
  // 9990 entries leave ten places. Elements 0 to 9 of the array take 9990 to 9999, and the rest
  // are dropped. Unlike a single variable, an array does not go past 10000.
  for (int index = 0; index < 9990; ++index) ASSERT_TRUE(declare(table, "v" + std::to_string(index)).reports.empty());
  const vars::DeclarationResult result = declare(table, "big［100］");
  EXPECT_EQ(messages(result), std::vector<std::string>{"配列変数作成中に変数のトータルが10000を超えました"});
  EXPECT_TRUE(result.closeBlock);
  EXPECT_EQ(table.count, 10000);
  EXPECT_EQ(vars::findNumericVariable(table, "big:9:"), 9999);
  EXPECT_EQ(vars::findNumericVariable(table, "big:10:"), -1);
}

TEST(StringDeclaration, LimitsAndNames) {
  StringVariableTable table;
  EXPECT_TRUE(vars::declareStringVariable(table, core::sjis("名前")).reports.empty());
  EXPECT_EQ(messages(vars::declareStringVariable(table, core::sjis("名前"))),
            std::vector<std::string>{"同じ名前の文字変数を宣言しています"});
  EXPECT_EQ(messages(vars::declareStringVariable(table, std::string(51, 'a'))),
            std::vector<std::string>{"文字変数名が５０（全角２５）文字を超えています"});
  // A number is a valid string variable name.
  EXPECT_TRUE(vars::declareStringVariable(table, "123").reports.empty());
  // Two names are in the table by now, as the refused ones added none. Counting from 2 therefore
  // fills it exactly to the limit.
  for (int index = 2; index < vars::kStringLimit; ++index)
    ASSERT_TRUE(vars::declareStringVariable(table, "s" + std::to_string(index)).reports.empty());
  const vars::DeclarationResult result = vars::declareStringVariable(table, "s501");
  EXPECT_EQ(messages(result), std::vector<std::string>{"文字変数は５００個までです"});
  EXPECT_TRUE(result.closeBlock);
  // The string that exceeds the limit is not stored, unlike the numeric variable that does so.
  EXPECT_EQ(table.count, 500);
}

TEST(NameIndex, HashesSignedBytesAndFindsLaterEntriesFirst) {
  // h = h * 83 + b with signed bytes: "a" is 97; "あ" is 0x82 0xA0, -126 then -96.
  EXPECT_EQ(vars::nameBucket("a"), 97);
  // 97 * 83 + 98 is 8149, which gives bucket 3149.
  EXPECT_EQ(vars::nameBucket("ab"), (97 * 83 + 98) % 5000);
  // The sum is -10554. Taken as an unsigned 32-bit number before the remainder, it is 4294956742
  // and gives bucket 1742; a signed remainder would be negative and no valid bucket.
  EXPECT_EQ(vars::nameBucket(core::sjis("あ")), static_cast<int>(static_cast<std::uint32_t>(-126 * 83 - 96) % 5000u));

  // The names are written straight into the table, which bypasses the index, so it has to be
  // rebuilt before any search. The x at 0 and the x at 2 share a name, and the later one is found.
  VariableTable table;
  for (const char* name : {"x", "y", "x"}) {
    table.names[static_cast<std::size_t>(table.count)].assign(name);
    table.count += 1;
  }
  vars::rebuildNameIndex(table);
  EXPECT_EQ(vars::findNumericVariable(table, "x"), 2);
  EXPECT_EQ(vars::findNumericVariable(table, "y"), 1);
  EXPECT_EQ(vars::findNumericVariable(table, "z"), -1);

  StringVariableTable strings;
  // The reset must clear the index together with the count, or the search for x would still lead
  // to an old entry.
  vars::resetVariables(table, strings);
  EXPECT_EQ(vars::findNumericVariable(table, "x"), -1);
  EXPECT_EQ(table.count, 0);
}

TEST(NameCharacter, TellsNamesFromNumbersAndFormulas) {
  // Full-width digits, operators, brackets and the full-width blank are not name characters. The
  // dot is one in both widths, which is why 1.5 can be declared as a name.
  EXPECT_FALSE(vars::hasNameCharacter(core::sjis("（１＋２）＊３／４－５％６　")));
  EXPECT_TRUE(vars::hasNameCharacter(core::sjis("１．５")));
  EXPECT_TRUE(vars::hasNameCharacter("1.5"));
  EXPECT_TRUE(vars::hasNameCharacter(core::sjis("Ｘ")));
  EXPECT_FALSE(vars::hasNameCharacter(""));
}

}  // namespace
