// The game checker: seeded mistakes in a plain game and its packed form, each
// at its file and line with the game's own message; the demo is clean.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/game_check.h"
#include "authoring/game_packer.h"
#include "core/cp932.h"
#include "support/game_folder.h"

namespace {

using ::testing::ElementsAreArray;

// "file:line: message: detail" in UTF-8, without the gloss.
std::vector<std::string> found(const authoring::GameCheck& check) {
  // One string for each finding, in the checker's own order, because the tests compare order as
  // well as content. The game's texts are Shift-JIS and the expected strings here are UTF-8, so
  // each part is converted before it is joined.
  std::vector<std::string> lines;
  for (const authoring::Finding& finding : check.findings) {
    std::string line = core::shiftJisToUtf8(finding.file) + ":" + std::to_string(finding.line) + ": " +
                       core::shiftJisToUtf8(finding.message);
    // A finding without detail ends after its message, with no trailing colon.
    if (!finding.detail.empty()) line += ": " + core::shiftJisToUtf8(finding.detail);
    lines.push_back(line);
  }
  return lines;
}

authoring::GameCheck checked(const std::filesystem::path& folder) {
  // An ASSERT cannot be used in a function that returns a value, so a check that could not be made
  // is recorded as a failure here and an empty result is returned in its place. The caller then
  // sees no findings, but the test has already failed.
  std::optional<authoring::GameCheck> check = authoring::checkGame(folder, {});
  EXPECT_TRUE(check.has_value());
  return check ? std::move(*check) : authoring::GameCheck{};
}

// A game with one mistake of each kind, in three files.
void writeSeededGame(testing_support::GameFolder& folder) {
  folder.writeScenario("start.txt", {
                                        "＃変数宣言",            // 1
                                        "回数",                  // 2
                                        "",                      // 3
                                        "＃絵",                  // 4
                                        "nothere.bmp",           // 5
                                        "＃GO",                  // 6
                                        "どこにもない",          // 7
                                        "未宣言＝１",            // 8
                                        "＃えー",                // 9
                                        "＃選択",                // 10
                                        "はい",                  // 11
                                        "いいえ",                // 12
                                        "",                      // 13
                                        "＃1",                   // 14
                                        "＃＃＃＃",              // 15
                                        "＃セーブ",              // 16
                                        "save1.dat",             // 17
                                        "＃変数宣言",            // 18
                                        "",                      // 19
                                        "＃別シナリオラベル",    // 20
                                        "sub.txt",               // 21
                                        "ない",                  // 22
                                        "＃別シナリオ",          // 23
                                        "nofile.txt",            // 24
                                        "＃時間待ち",            // 25
                                        "３＋",                  // 26
                                        "＃音",                  // 27
                                        "none.wav",              // 28
                                        "＃右クリックシナリオ",  // 29
                                        "long.txt",              // 30
                                        "回数＝回数＋１",        // 31
                                    });
  folder.writeScenario("sub.txt", {
                                      "＃＃＃＃",        // 1
                                      "＃2",             // 2
                                      "＃文字変数代入",  // 3
                                      "名前",            // 4
                                      "太郎",            // 5
                                  });
  folder.writeScenario("long.txt", {"// 長すぎる行", std::string(95, 'a')});
}

TEST(GameCheckTest, ListsEachSeededMistakeAtItsFileAndLine) {
  testing_support::GameFolder folder;
  writeSeededGame(folder);
  // The list must match in order and in number: the findings of start.txt by line, then those of
  // sub.txt, then long.txt. A second report for the same mistake would fail the test too.
  EXPECT_THAT(found(checked(folder.path())),
              ElementsAreArray({
                  "start.txt:5: ＃絵のファイル名が違います: nothere.bmp",
                  "start.txt:7: 該当するラベルが見つかりません: どこにもない",
                  "start.txt:8: 該当する変数が宣言されていません: 未宣言",
                  "start.txt:9: シナリオ上のミスです。: ＃えー",
                  "start.txt:10: 該当ラベルがありません: ＃選択～＃＃＃＃をチェックしてください",
                  "start.txt:18: 「＃変数宣言」は「＃セーブ・ロード」の前にしてください: "
                  "（ロード時にデータを破壊する恐れがあります）",
                  "start.txt:22: 該当するラベルが見つかりません: ない",
                  "start.txt:24: 別シナリオのファイルがありません。: nofile.txt",
                  "start.txt:26: ERR:足し算の前後が数ではありません: ３＋",
                  "start.txt:28: 音のファイルがありません: none.wav",
                  "sub.txt:1: 「＃＃＃＃」が多いか位置が違います。: 1 行目の「＃＃＃＃」をチェックしてください",
                  "sub.txt:2: ＃数の位置がおかしいです: ＃選択（又は分岐）～＃＃＃＃の間にありません",
                  "sub.txt:4: 該当する変数（文字）が宣言されていません: 名前",
                  "long.txt:2: シナリオに９５文字を超えた行が存在します: long.txt",
              }));
}

TEST(GameCheckTest, FindsTheSameMistakesInThePackedGame) {
  testing_support::GameFolder plain;
  writeSeededGame(plain);
  testing_support::GameFolder packed;
  authoring::PackOptions options;
  options.force = true;
  // Packing has to succeed in spite of the mistakes, missing files included, or there would be no
  // packed game to check.
  ASSERT_EQ(authoring::packGame(plain.path(), packed.path(), options).status, authoring::PackResult::Status::Packed);

  std::vector<std::string> plainFound = found(checked(plain.path()));
  std::vector<std::string> packedFound = found(checked(packed.path()));
  // The plain game has the 14 findings listed in the test above, so once the sizes agree the
  // indexes 0 and 10 below are in range. This must stop the test on a mismatch rather than go on
  // to index the list.
  ASSERT_EQ(packedFound.size(), plainFound.size());
  // The packed game names its files without extensions.
  EXPECT_EQ(packedFound[0], "start.st1:5: ＃絵のファイル名が違います: nothere");
  // Ten findings belong to the start scenario, so index 10 is the first one of the sub scenario.
  // The line number is the same as in the plain game, which shows that packing keeps the lines in
  // place.
  EXPECT_EQ(packedFound[10],
            "sub.st1:1: 「＃＃＃＃」が多いか位置が違います。: 1 行目の「＃＃＃＃」をチェックしてください");
}

TEST(GameCheckTest, StopsAtTheLineWhereTheLoaderGivesUp) {
  testing_support::GameFolder folder;
  // One line over the limit of 4500. Each line is a comment, so the limit is the only thing to
  // report, and it is reported at the first line past it.
  folder.writeScenario("start.txt", std::vector<std::string>(4501, "// 行"));
  EXPECT_THAT(found(checked(folder.path())),
              ElementsAreArray({"start.txt:4501: シナリオが４５００行を超えています: start.txt"}));
  // The same file is written again with exactly 4500 lines, which is still accepted.
  folder.writeScenario("start.txt", std::vector<std::string>(4500, "// 行"));
  EXPECT_EQ(found(checked(folder.path())), std::vector<std::string>{});
}

// One small start.txt and the complete list of reports it must give. The first table below holds
// them without the gloss, as found() writes them; the second holds whole report lines with the
// gloss in parentheses.
struct MistakeCase {
  const char* label;
  std::vector<std::string> lines;
  std::vector<std::string> found;
};

TEST(GameCheckTest, ReportsEachKindOfMistake) {
  const MistakeCase cases[] = {
      {"a timed choice without ＃0",
       {"＃選択＃時間（1000）＃", "一", "", "＃1", "＃＃＃＃"},
       {"start.txt:1: 時間制限の該当ラベル（＃０）がありません: ＃選択～＃＃＃＃をチェックしてください"}},
      {"a choice time without its end",
       {"＃選択＃時間（1000", "一", "", "＃1", "＃＃＃＃"},
       {"start.txt:2: ＃選択時の「時間」は ＃時間（ ）＃ で囲んでください: ＃選択＃時間（1000"}},
      {"a branch by ranges without its last marker",
       {"＃変数宣言", "点", "", "＃分岐範囲", "点", "10", "", "＃0", "＃＃＃＃"},
       {"start.txt:4: 該当ラベルがありません: ＃選択～＃＃＃＃をチェックしてください"}},
      {"a branch by ranges on a number",
       {"＃分岐範囲", "5", "10", "", "＃0", "＃1", "＃＃＃＃"},
       {"start.txt:2: ＃分岐範囲の基準となる「変数」が「数」です: 5"}},
      {"a marker of a nested block only",
       {"＃分岐最大", "1", "2", "", "＃1", "＃選択", "一", "二", "", "＃1", "＃2", "＃＃＃＃", "＃＃＃＃"},
       {"start.txt:1: 該当ラベルがありません: ＃分岐最大～＃＃＃＃をチェックしてください"}},
      {"music and movie files",
       {"＃ＭＩＤＩ", "a.mid", "＃MP3ループ", "b.mp3", "＃ムービー", "c.mpg"},
       {"start.txt:2: ＭＩＤＩファイルがありません: a.mid", "start.txt:4: ＭＰ３ファイルがありません: b.mp3",
        "start.txt:6: ムービーのファイル名が違います: c.mpg"}},
      {"files in the folder a path command sets",
       {"＃音のパス", "音\\", "＃音", "se.wav"},
       {"start.txt:4: 音のファイルがありません: se.wav"}},
      {"an area sound of a back-screen choice",
       {"＃選択裏画面合成", "赤＃音（pin.wav）＃", "", "＃1", "＃＃＃＃"},
       {"start.txt:2: ＃選択裏画面の音ファイルがありません: pin.wav"}},
      {"a string variable in shown text",
       {"＃セリフ", "こんにちは”（名前）”さん", ""},
       {"start.txt:2: 該当する文字変数が宣言されていません: 名前"}},
      {"a number in a choice option",
       {"＃選択", "＃（残り）＃回", "", "＃1", "＃＃＃＃"},
       {"start.txt:2: 該当する変数が宣言されていません: ERR:該当する 残り が宣言されていません"}},
      {"an undeclared array of a shuffle",
       {"＃切り直し", "札［52］"},
       {"start.txt:2: 該当する変数が宣言されていません: 札:52:"}},
      {"a missing right-click scenario",
       {"＃右クリックシナリオ", "menu.txt"},
       {"start.txt:2: 右クリックシナリオのファイルがありません: menu.txt"}},
      {"an empty parameter",
       {"＃時間待ち", "", "＃マスクＲＧＢ", "0", "0", "(1"},
       {"start.txt:2: 時間待ちの時間が指定されていません: 指定単位はミリ秒です",
        "start.txt:6: ERR:カッコの数があっていません: (1"}},
      {"a half-width equals", {"＃変数宣言", "ａ", "", "ａ＝1=2"}, {"start.txt:4: 「＝」は全角のみです: ａ＝1=2"}},
  };
  for (const MistakeCase& c : cases) {
    // The cases share one assertion, so the label is what tells which of them failed.
    SCOPED_TRACE(c.label);
    // A new folder for each case, so that no file of an earlier case can satisfy a name in this
    // one.
    testing_support::GameFolder folder;
    folder.writeScenario("start.txt", c.lines);
    EXPECT_THAT(found(checked(folder.path())), ElementsAreArray(c.found));
  }
}

// Mistakes whose first report used to hide their cause, with the whole
// report line: the command meant, the opener of the unclosed block, one
// finding an undeclared variable, the later block a marker comes from.
TEST(GameCheckTest, PointsAtTheCauseOfAMistake) {
  const MistakeCase cases[] = {
      {"a misspelled command, its text lines passed over",
       {"＃セルフ明　青木", "青木「おーい」", "青木「こっち」", "＃せりふ", "「はい」", "", "＃セリフ", "「はい」", ""},
       {"start.txt:1: シナリオ上のミスです。: ＃セルフ明　青木 (no such command: did you mean ＃セリフ?)",
        "start.txt:4: シナリオ上のミスです。: ＃せりふ (no such command: did you mean ＃セリフ?)"}},
      {"an unclosed block",
       {"＃変数宣言", "道", "", "＃分岐範囲", "道", "1", "", "＃0", "＃1", "＃＃＃", "＃選択", "一", "", "＃1",
        "＃＃＃＃"},
       {"start.txt:4: 「＃＃＃＃」が 1 個 足りません: シナリオを再チェックしてください "
        "(the block opened here has no ＃＃＃＃: line 10 reads ＃＃＃)",
        "start.txt:10: シナリオ上のミスです。: ＃＃＃ (no such command: did you mean ＃＃＃＃?)"}},
      {"an inner block unclosed, its choice's marker after it",
       {"＃選択", "一", "二", "", "＃1", "＃分岐最大", "1", "2", "", "＃1", "＃2", "＃＃＃", "＃2", "＃＃＃＃"},
       {"start.txt:6: 「＃＃＃＃」が 1 個 足りません: シナリオを再チェックしてください "
        "(the block opened here has no ＃＃＃＃: line 12 reads ＃＃＃)",
        "start.txt:12: シナリオ上のミスです。: ＃＃＃ (no such command: did you mean ＃＃＃＃?)"}},
      {"an undeclared variable used three times",
       {"流星＝流星＋１", "＃時間待ち", "流星"},
       {"start.txt:1: 該当する変数が宣言されていません: ERR:該当する 流星 が宣言されていません "
        "(流星 is not declared before this line: declare it in a ＃変数宣言 block above; its later uses in this "
        "file are not listed)"}},
      {"a branch marker found only in a later block",
       {"＃変数宣言", "道", "", "＃分岐範囲", "道", "1", "", "＃0", "＃＃＃＃", "＃選択", "一", "", "＃1", "＃＃＃＃"},
       {"start.txt:4: 該当ラベルがありません: ＃選択～＃＃＃＃をチェックしてください (no marker ＃1 in this block, "
        "which ends at line 9: the game jumps to the ＃1 of a later block, at line 13)"}},
      {"a choice position without its empty line",
       {"＃選択位置", "200", "160", "＃選択反転色明青", "＃選択", "一", "二", "三", "", "＃1", "＃＃＃＃"},
       {"start.txt:4: ERR:該当する ＃選択反転色明青 が宣言されていません: ＃選択反転色明青 (＃選択位置 reads this "
        "command line as a number: put an empty line after its lines)"}},
      {"two blocks left open",
       {"＃選択", "一", "", "＃1", "＃選択", "二", "", "＃1"},
       {"start.txt:1: 「＃＃＃＃」が 2 個 足りません: シナリオを再チェックしてください (the block opened here "
        "has no ＃＃＃＃; nor have those opened at line 5)"}},
      {"block ends that close nothing",
       {"＃選択", "一", "", "＃1", "＃＃＃＃", "＃＃＃＃", "＃＃＃＃", "＃＃＃＃"},
       {"start.txt:6: 「＃＃＃＃」が多いか位置が違います。: 6 行目の「＃＃＃＃」をチェックしてください (this block "
        "end closes no ＃選択 or ＃分岐 block; nor do those at lines 7 and 8)"}},
  };
  for (const MistakeCase& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::GameFolder folder;
    folder.writeScenario("start.txt", c.lines);
    std::string expected;
    // The report ends each finding with a line feed, the last one included, so the expected text
    // is built the same way. Comparing the whole text also catches a finding too many.
    for (const std::string& line : c.found) expected += line + "\n";
    EXPECT_EQ(authoring::findingsAsText(checked(folder.path()).findings), expected);
  }
}

// No list of reports is needed here, since each case must give none.
struct CleanCase {
  const char* label;
  std::vector<std::string> lines;
};

// Lines the game runs without a report, also where a careless check would see
// a mistake: parameters that look like commands, text blocks, nested blocks.
TEST(GameCheckTest, FindsNothingInCorrectScenarios) {
  const CleanCase cases[] = {
      {"parameter lines are no commands", {"＃ラベル", "＃えー", "＃GO", "＃えー", "＃時間待ち", "１００"}},
      {"nested choice markers",
       {"＃選択", "一", "二", "", "＃1", "＃選択", "三", "", "＃1", "＃＃＃＃", "＃2", "＃＃＃＃"}},
      {"variables in shown text and branches",
       {"＃変数宣言",
        "点",
        "",
        "＃変数宣言文字",
        "名",
        "",
        "＃文字変数代入",
        "名",
        "”（名）”さん",
        "＃分岐範囲",
        "点",
        "１０",
        "",
        "＃0",
        "＃1",
        "＃＃＃＃",
        "＃分岐文字",
        "名",
        "花子",
        "＃0",
        "＃1",
        "＃＃＃＃"}},
      {"a scroll and its click", {"＃絵スクロールループオフ", "bg.jpg", "－４", "0", "＃絵スクロールクリック"}},
      {"declarations before the save", {"＃変数宣言", "ａ", "", "＃セーブ", "save1.dat", "ａ＝ａ／ａ"}},
      {"a shuffle by a variable count",
       {"＃変数宣言", "札［52］", "枚数", "", "＃切り直し", "札［枚数］", "＃切り直し", "札［52］"}},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::GameFolder folder;
    folder.writeScenario("start.txt", c.lines);
    // The scroll case names this picture. The other cases have it too, and a file that no scenario
    // names must give no report. Three bytes will do, as the check does not ask for a complete
    // picture.
    folder.writeBytes("bg.jpg", "\xFF\xD8\xFF");
    EXPECT_EQ(found(checked(folder.path())), std::vector<std::string>{});
  }
}

TEST(GameCheckTest, FindsNothingInTheDemo) {
  // Comparing the lists rather than their sizes prints the findings when a change to the demo
  // brings one in.
  EXPECT_EQ(found(checked(MONOGATARI_DEMO_DIR)), std::vector<std::string>{});
}

TEST(GameCheckTest, WritesFindingsAsLinesAndAsJson) {
  // Made by hand, without a game folder, so that only the two writers are tested. The game's texts
  // go in as Shift-JIS and must come out as UTF-8. The second finding has neither detail nor
  // gloss: the text form drops the colon and the parentheses, while the JSON keeps both keys with
  // empty strings.
  const authoring::Findings findings = {
      {core::sjis("start.txt"), 3, core::sjis("シナリオ上のミスです。"), core::sjis("＃えー"), "no command"},
      {core::sjis("sub.txt"), 1, core::sjis("＃選択に選択肢がありません"), "", ""},
  };
  EXPECT_EQ(authoring::findingsAsText(findings),
            "start.txt:3: シナリオ上のミスです。: ＃えー (no command)\n"
            "sub.txt:1: ＃選択に選択肢がありません\n");
  EXPECT_EQ(authoring::findingsAsJson(findings),
            "[\n"
            "  {\n"
            "    \"file\": \"start.txt\",\n"
            "    \"line\": 3,\n"
            "    \"message\": \"シナリオ上のミスです。\",\n"
            "    \"detail\": \"＃えー\",\n"
            "    \"gloss\": \"no command\"\n"
            "  },\n"
            "  {\n"
            "    \"file\": \"sub.txt\",\n"
            "    \"line\": 1,\n"
            "    \"message\": \"＃選択に選択肢がありません\",\n"
            "    \"detail\": \"\",\n"
            "    \"gloss\": \"\"\n"
            "  }\n"
            "]\n");
}

TEST(GameCheckTest, WritesControlBytesOfTheGameAsEscapes) {
  // One detail and its two expected spellings: line for the text report, json for the inside of
  // the JSON string.
  struct Case {
    const char* name;
    std::string detail;
    const char* line;
    const char* json;
  };
  const Case cases[] = {
      {"a title sequence", "\x1B]0;owned\x07", "\\x1B]0;owned\\x07", "\\u001b]0;owned\\u0007"},
      {"a cursor move", "ラベル\x1B[2A", "ラベル\\x1B[2A", "ラベル\\u001b[2A"},
      {"a lone carriage return", "上\r下", "上\\x0D下", "上\\r下"},
      {"a line feed", "上\n下", "上\\x0A下", "上\\n下"},
      {"bell, backspace, delete", "\x07\x08\x7F", "\\x07\\x08\\x7F", "\\u0007\\u0008\\u007f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file name carries an escape byte as well, so the test covers more than the detail field.
    const authoring::Findings findings = {
        {core::sjis("start\x1B.txt"), 2, core::sjis("該当するラベルが見つかりません"), core::sjis(c.detail), ""}};
    EXPECT_EQ(authoring::findingsAsText(findings),
              std::string("start\\x1B.txt:2: 該当するラベルが見つかりません: ") + c.line + "\n");
    const std::string json = authoring::findingsAsJson(findings);
    // The closing quote, comma and line feed are part of the text searched for, so a value with
    // anything after the expected part does not match.
    EXPECT_NE(json.find("\"file\": \"start\\u001b.txt\",\n"), std::string::npos) << json;
    EXPECT_NE(json.find(std::string("\"detail\": \"") + c.json + "\",\n"), std::string::npos) << json;
  }
}

// A label of the game's that would retitle the terminal is shown, not obeyed.
TEST(GameCheckTest, ReportsALabelWithAnEscapeSequenceVisibly) {
  testing_support::GameFolder folder;
  folder.writeScenario("start.txt", {"＃GO", "\x1B]0;owned\x07", "＃クリック待ち"});
  // The report writer is used here rather than found(), which converts the encoding but leaves
  // control bytes as they are.
  const std::string report = authoring::findingsAsText(checked(folder.path()).findings);
  EXPECT_EQ(report,
            "start.txt:2: 該当するラベルが見つかりません: \\x1B]0;owned\\x07 "
            "(no ＃ラベル line followed by this name in this file)\n");
}

}  // namespace
