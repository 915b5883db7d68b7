// "＃時間待ち": how long it holds the game, what it refuses, and the reading
// of its value text.
#include "commands/script/timed_wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "shell/main_loop.h"
#include "support/game_run.h"

namespace {

using ::testing::ElementsAre;

struct DurationCase {
  std::string label;
  std::string length;
  std::uint32_t clockAtStart;
  std::uint32_t heldFor;  // milliseconds after which the wait still holds
};

void PrintTo(const DurationCase& c, std::ostream* out) { *out << c.label; }

class TimedWaitDurationTest : public ::testing::TestWithParam<DurationCase> {};

// A wait of length L ends on the first held pass more than L ms after it
// began; a negative length ends on the first held pass.
TEST_P(TimedWaitDurationTest, EndsByTimeAlone) {
  const DurationCase& c = GetParam();
  testing_support::GameRun game;
  game.session().platform().advanceClock(c.clockAtStart);
  game.play({"＃時間待ち", c.length, "after"});
  Engine& engine = game.engine();
  ASSERT_TRUE(engine.wait.timerWait);
  ASSERT_TRUE(engine.errorReports.shown.empty());

  if (c.length.starts_with("-")) {
    shell::runMainLoopPass(engine);
    EXPECT_FALSE(engine.wait.timerWait);
  } else {
    game.session().wait(c.heldFor);
    // Clicks and keys do not end it.
    game.session().click(10, 10);
    game.session().key(platform::Key::Enter);
    game.session().key(platform::Key::Space);
    game.session().run();
    EXPECT_TRUE(engine.wait.timerWait);
    game.session().wait(1);
  }
  EXPECT_THAT(game.runThroughReports(1), ElementsAre("after"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedWaitDurationTest,
                         ::testing::Values(DurationCase{"OneSecond", "1000", 0, 1000}, DurationCase{"Zero", "0", 0, 0},
                                           DurationCase{"Negative", "-5", 0, 0},
                                           DurationCase{"AcrossTheClockWrap", "1000", 0xFFFFFF00u, 1000}),
                         [](const auto& caseInfo) { return caseInfo.param.label; });

TEST(TimedWaitTest, RefusedLengthsStartNoWait) {
  struct Case {
    std::string length;
    std::string report;
  } const cases[] = {
      {"", "時間待ちの時間が指定されていません / 指定単位はミリ秒です"},
      {"undeclared", "undeclared"},  // the detail; the message is an "ERR" text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    testing_support::GameRun game;
    game.play({"＃時間待ち", c.length, "after"});
    EXPECT_FALSE(game.engine().wait.timerWait);
    const std::vector<std::string> reports = game.runThroughReports(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0], ::testing::EndsWith(c.report));
    if (!c.length.empty()) { EXPECT_THAT(reports[0], ::testing::StartsWith("ERR")); }
    EXPECT_EQ(reports[1], "after");
  }
}

}  // namespace
