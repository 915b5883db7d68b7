// Splitting scenario files into line slots, marker normalisation and the
// block balance check.
#include <gtest/gtest.h>

#include <memory>

#include "core/cp932.h"
#include "script/scenario_text.h"
#include "support/game_folder.h"

namespace {

using core::sjis;
using script::ScenarioStore;
using script::SplitStatus;
using testing_support::scenarioBytes;

// Hands back the store whatever the status, so a caller that cares about failure must pass result.
// Without a key the bytes are read as plain text.
std::unique_ptr<ScenarioStore> split(std::string_view bytes, script::SplitResult* result = nullptr,
                                     std::optional<std::uint8_t> key = std::nullopt) {
  auto store = std::make_unique<ScenarioStore>();
  script::SplitResult outcome = script::splitScenarioText(bytes, key, *store);
  if (result) *result = outcome;
  return store;
}

TEST(SplitScenarioText, ShapeOfTheStore) {
  struct Case {
    const char* name;
    std::string bytes;
    // Two more than the lines in the file. "a\r\n" holds "a" and an empty last line, which makes
    // 4; an empty file still has one empty line, which makes 3.
    int lineCount;
    std::vector<std::string> lines;  // the first lines of the store
  };
  const Case cases[] = {
      {"empty file: three empty lines", "", 3, {"", "", ""}},
      {"last line without a break is kept", "a\r\nb", 4, {"a", "b", "", ""}},
      {"trailing break gives an empty last line", "a\r\n", 4, {"a", "", "", ""}},
      {"tabs are dropped", sjis("＃絵\tpic.bmp"), 3, {sjis("＃絵pic.bmp")}},
      {"a lone CR is an ordinary byte", "a\rb\r\n", 4, {"a\rb", ""}},
      {"a bare LF ends a line too", "a\nb", 4, {"a", "b"}},
      {"0x1A ends the file", "a\r\nb\x1A\r\nc", 4, {"a", "b", "", ""}},
  };
  for (const Case& c : cases) {
    script::SplitResult result;
    auto store = split(c.bytes, &result);
    EXPECT_EQ(result.status, SplitStatus::Loaded) << c.name;
    EXPECT_EQ(store->lineCount, c.lineCount) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(store->line(static_cast<int>(i)), c.lines[i]) << c.name << " line " << i;
  }
}

TEST(SplitScenarioText, LineAndLengthLimits) {
  script::SplitResult result;
  // 96 bytes go in, but the tabs do not count towards the length, which leaves exactly the limit
  // of 94.
  auto longest = split(std::string(94, 'a') + "\t\t", &result);
  EXPECT_EQ(result.status, SplitStatus::Loaded);
  EXPECT_EQ(longest->line(0).size(), 94u);

  split("ok\r\n" + std::string(95, 'a'), &result);
  EXPECT_EQ(result.status, SplitStatus::LineTooLong);
  // "ok" was completed; the line that broke the limit is not counted.
  EXPECT_EQ(result.completedLines, 1);

  std::string breaks;
  for (int i = 0; i < 4499; ++i) breaks += "x\r\n";
  // 4499 breaks and a last line make 4500 lines, the most that load, with "last" at index 4499.
  auto full = split(breaks + "last", &result);
  EXPECT_EQ(result.status, SplitStatus::Loaded);
  EXPECT_EQ(full->lineCount, 4499 + 3);
  EXPECT_EQ(full->line(4499), "last");

  split(breaks + "x\r\n", &result);
  EXPECT_EQ(result.status, SplitStatus::TooManyLines);
  EXPECT_EQ(result.completedLines, 4500);
}

TEST(SplitScenarioText, PackedFilesFromEitherKindOfPackerReadTheSame) {
  const std::uint8_t key = 0x55;  // 'O' ^ 0x55 is 0x1A, '_' ^ 0x55 is 0x0A, 'X' ^ 0x55 is 0x0D
  // Scrambled, these letters give control bytes: "O" must not end the file, "_" must not end a
  // line, and "X_" looks like a CR LF pair.
  const std::string text = "OK\r\n_a\r\nX_b\r\n_";
  auto scramble = [&](std::string_view plain) {
    std::string out;
    for (char c : plain) out.push_back(static_cast<char>(c ^ key));
    return out;
  };
  // Byte for byte over CR LF text.
  const std::string byteForByte = scramble(text);
  // Scrambled LF-only text written in text mode: a CR before every 0x0A byte.
  std::string textMode;
  // The scrambled "_" comes out as 0x0D 0x0A and "X_" as 0x0D 0x0D 0x0A, so the splitter has to
  // take away exactly one CR here and none in the byte-for-byte file.
  for (char c : scramble("OK\n_a\nX_b\n_")) {
    if (c == '\n') textMode.push_back('\r');
    textMode.push_back(c);
  }
  for (const std::string& file : {byteForByte, textMode}) {
    auto store = split(file, nullptr, key);
    EXPECT_EQ(store->lineCount, 6);
    EXPECT_EQ(store->line(0), "OK");
    EXPECT_EQ(store->line(1), "_a");
    EXPECT_EQ(store->line(2), "X_b");  // scrambled CR LF in a byte-for-byte file: both bytes kept
    EXPECT_EQ(store->line(3), "_");
  }
  // The text's own end-of-file byte still ends it.
  auto cut = split(scramble("a\x1A\r\nb"), nullptr, key);
  // The 0x1A appears once the bytes are unscrambled and cuts off "b": one line plus two.
  EXPECT_EQ(cut->lineCount, 3);
  EXPECT_EQ(cut->line(0), "a");
}

TEST(NormaliseMarkers, RewritesMarkersAndBlockEnds) {
  struct Case {
    std::string line;
    std::string expected;
  };
  // Digits after the sign turn half-width and the rest of the line is dropped, so "＃1２3x" becomes
  // "＃123". A line where "文字" follows the digits stays as it is, as does one that starts with a
  // blank. A block end is cut to its four signs; three signs are no end.
  const Case cases[] = {
      {sjis("＃１２　テキスト"), sjis("＃") + "12"},
      {sjis("＃1２3x"), sjis("＃") + "123"},
      {sjis("＃０"), sjis("＃") + "0"},
      {sjis("＃１文字"), sjis("＃１文字")},
      {sjis("＃1文字 速い"), sjis("＃1文字 速い")},
      {sjis("＃＃＃＃ ここまで"), sjis("＃＃＃＃")},
      {sjis("＃＃＃"), sjis("＃＃＃")},
      {sjis("＃絵"), sjis("＃絵")},
      {sjis("　＃１"), sjis("　＃１")},
  };
  for (const Case& c : cases) {
    auto store = split(c.line);
    script::normaliseMarkers(*store);
    EXPECT_EQ(store->line(0), c.expected) << core::shiftJisToUtf8(c.line);
  }
}

TEST(BlockBalance, CountsOpenersAndEnds) {
  using Kind = script::BalanceResult::Kind;
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> lines;
    Kind kind;
    // Number of ends missing, or the line of the extra end counted from 1, or 0 when balanced.
    int number;
  };
  // "＃分岐範囲" and "＃分岐" both open, so two openers less one end leave 1. "＃選択裏画面" opens as well, but
  // "＃選択" with an option word such as "位置" does not, even with a blank between.
  const Case cases[] = {
      {"balanced choice", {"＃選択", "＃０", "＃＃＃＃"}, Kind::Balanced, 0},
      {"two choices, one end", {"＃選択", "＃＃＃＃", "＃選択裏画面"}, Kind::MissingBlockEnds, 1},
      {"end before any opener, on line 3", {"a", "b", "＃＃＃＃"}, Kind::ExtraBlockEnd, 3},
      {"choice settings open nothing", {"＃選択位置", "＃選択枠", "＃選択フォント", "＃選択反転色"}, Kind::Balanced, 0},
      {"every branch opens", {"＃分岐範囲", "＃分岐", "＃＃＃＃"}, Kind::MissingBlockEnds, 1},
      {"option word anywhere closes nothing but does not open", {"＃選択 位置"}, Kind::Balanced, 0},
  };
  for (const Case& c : cases) {
    auto store = split(scenarioBytes(c.lines));
    script::normaliseMarkers(*store);
    script::BalanceResult result = script::checkBlockBalance(*store);
    EXPECT_EQ(result.kind, c.kind) << c.name;
    EXPECT_EQ(result.number, c.number) << c.name;
  }
}

}  // namespace
