// Sub-scenario calls through "＃別シナリオ": nesting, unwinding, returns,
// labels, missing files and the nesting limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "support/game_run.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const std::string kEnd = "シナリオが終了しました。 / 始めから実行します。";

// Plain text lines are reported with their text: each marks that execution
// reached it. The trace ends with the restart of the start scenario.
struct CallCase {
  std::string label;
  std::vector<std::string> start;
  std::map<std::string, std::vector<std::string>> others;
  std::vector<std::string> trace;
};

void PrintTo(const CallCase& c, std::ostream* out) { *out << c.label; }

class SubScenarioTest : public ::testing::TestWithParam<CallCase> {};

TEST_P(SubScenarioTest, RunsTheLinesInOrder) {
  const CallCase& c = GetParam();
  testing_support::GameRun game;
  for (const auto& [name, lines] : c.others) game.folder().writeScenario(name, lines);
  game.play(c.start);
  EXPECT_THAT(game.runThroughReports(c.trace.size()), ElementsAreArray(c.trace));
  EXPECT_EQ(game.engine().callStack.depth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubScenarioTest,
    ::testing::Values(
        CallCase{
            "CallAndReturn", {"＃別シナリオ", "sub.txt", "back"}, {{"sub.txt", {"in sub"}}}, {"in sub", "back", kEnd}},
        CallCase{"WithLabelReturnsAfterTheLabelLine",
                 {"＃別シナリオ（ラベル）", "sub.txt", "entry", "back"},
                 {{"sub.txt", {"skipped", "＃ラベル", "entry", "in sub"}}},
                 {"in sub", "back", kEnd}},
        // Each file's own labels: the label index follows every load.
        CallCase{"JumpsFindTheLabelsOfTheLoadedFile",
                 {"＃別シナリオ", "sub.txt", "＃GO", "here", "skipped in start", "＃ラベル", "here", "start here"},
                 {{"sub.txt", {"＃GO", "here", "skipped in sub", "skipped too", "＃ラベル", "here", "sub here"}}},
                 {"sub here", "start here", kEnd}},
        CallCase{"MissingLabelStartsAtTheTop",
                 {"＃別シナリオ ラベル", "sub.txt", "nowhere", "back"},
                 {{"sub.txt", {"top of sub"}}},
                 {"該当するラベルが見つかりません / nowhere", "top of sub", "back", kEnd}},
        // b calls a, which already runs one level down: the level of b is
        // dropped and its return line never runs.
        CallCase{"CallOfALowerLevelUnwinds",
                 {"＃別シナリオ", "a.txt", "back in start"},
                 {{"a.txt", {"in a", "＃別シナリオ", "b.txt", "back in a", "＃ラベル", "second", "a again"}},
                  {"b.txt", {"in b", "＃別シナリオ ラベル", "a.txt", "second", "back in b"}}},
                 {"in a", "in b", "a again", "back in start", kEnd}},
        CallCase{"MissingFile",
                 {"＃別シナリオ", "nothere.txt", "after"},
                 {},
                 {"別シナリオのファイルがありません。 / nothere.txt", "after", kEnd}},
        CallCase{"MissingFileWithLabelConsumesTheLabelLine",
                 {"＃別シナリオ ラベル", "nothere.txt", "label", "after"},
                 {},
                 {"別シナリオのファイルがありません。 / nothere.txt", "after", kEnd}},
        // In plain mode no extension is added.
        CallCase{"NameWithoutExtension",
                 {"＃別シナリオ", "sub", "after"},
                 {{"sub.txt", {"in sub"}}},
                 {"別シナリオのファイルがありません。 / sub", "after", kEnd}},
        CallCase{"FolderIsNoFile",
                 {"＃別シナリオ", "folder.txt", "after"},
                 {{"folder.txt/inner.txt", {}}},
                 {"別シナリオのファイルがありません。 / folder.txt", "after", kEnd}},
        CallCase{"ScenarioFolderIsPrefixed",
                 {"＃シナリオのパス", "scenes\\", "＃別シナリオ", "sub.txt", "back"},
                 {{"scenes/sub.txt", {"in scenes"}}, {"sub.txt", {"in game folder"}}},
                 {"in scenes", "back", kEnd}},
        // The file is not there under the scenario folder, but a level of the
        // stack runs a file of that bare name: the call goes back to it.
        CallCase{"BareNameOnTheStack",
                 {"＃シナリオのパス", "scenes\\", "＃別シナリオ ラベル", "start.txt", "again", "first pass", "＃ラベル",
                  "again", "restarted"},
                 {},
                 {"restarted", kEnd}}),
    [](const auto& caseInfo) { return caseInfo.param.label; });

TEST(SubScenarioTest, ScenarioCallingItselfRestartsWithoutNesting) {
  testing_support::GameRun game;
  game.folder().writeScenario("sub.txt", {"in sub", "＃別シナリオ", "sub.txt"});
  game.play({"＃別シナリオ", "sub.txt", "never"});
  for (std::size_t round = 1; round <= 3; ++round) {
    EXPECT_THAT(game.runThroughReports(round), ::testing::Each("in sub"));
    EXPECT_EQ(game.engine().callStack.depth, 1);
  }
}

// 1002 files, each calling the next: the deepest level is 1001, where a
// further call is refused and its name line runs as an ordinary line.
TEST(SubScenarioTest, NestingStopsAtLevel1001) {
  testing_support::GameRun game;
  constexpr int kFiles = 1002;
  for (int i = 1; i < kFiles; ++i)
    game.folder().writeScenario("s" + std::to_string(i) + ".txt",
                                std::vector<std::string>{"＃別シナリオ", "s" + std::to_string(i + 1) + ".txt"});
  game.play({"＃別シナリオ", "s1.txt"});
  EXPECT_THAT(game.runThroughReports(2),
              ElementsAre("別シナリオから別シナリオを1000階層以上呼んでいます / （右クリックシナリオも含みます）",
                          "s1002.txt"));
  EXPECT_EQ(game.engine().callStack.depth, 1001);
}

// Folders come from scenario lines or saved data. A composed name that does
// not fit its slot is refused whole: cut short, or reduced to its bare name
// "start.txt", it would name a file the scenario did not ask for.
TEST(SubScenarioTest, NameTooLongForItsSlotIsRefusedAsMissing) {
  testing_support::GameRun game;
  game.play({"＃クリック待ち", "＃別シナリオ", "start.txt", "after"});
  game.engine().assets.scenarioFolder.assign(std::string(205, 'a') + "\\");
  game.session().click(0, 0);
  EXPECT_THAT(game.runThroughReports(2), ElementsAre("別シナリオのファイルがありません。 / start.txt", "after"));
  EXPECT_EQ(game.engine().callStack.depth, 0);
}

// A level found on the stack whose file has gone: the call fails and the
// stack stays as it was, matching the caller's lines still in the store.
TEST(SubScenarioTest, FailedLoadLeavesTheStackAsItWas) {
  testing_support::GameRun game;
  game.folder().writeScenario("a.txt",
                              {"＃クリック待ち", "＃シナリオのパス", "scenes\\", "＃別シナリオ", "start.txt", "after"});
  game.play({"＃別シナリオ", "a.txt"});
  ASSERT_EQ(game.engine().callStack.depth, 1);
  std::filesystem::remove(game.folder().path() / "start.txt");
  game.session().click(0, 0);
  EXPECT_THAT(game.runThroughReports(3),
              ElementsAre("ファイルがオープンできません / start.txt",
                          "別シナリオのファイルがないか、ファイルに異常が起きました。 / start.txt", "after"));
  EXPECT_EQ(game.engine().callStack.depth, 1);
}

TEST(SubScenarioTest, UnloadableFileEndsTheGameWithoutFurtherReports) {
  testing_support::GameRun game;
  game.folder().writeScenario("long.txt", std::vector<std::string>{std::string(95, 'x')});
  game.play({"＃別シナリオ", "long.txt", "after"});
  game.session().run();
  EXPECT_TRUE(game.session().ended());
  const std::vector<std::string> reports = game.reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_THAT(reports[0], ::testing::StartsWith("シナリオに９５文字を超えた行が存在します"));
}

}  // namespace
