// The animation clock of held passes: a step once more than the interval has
// passed, at most one per pass, never catching up.
#include <gtest/gtest.h>

#include "shell/main_loop.h"
#include "support/game_run.h"

namespace {

TEST(AnimationClockTest, StepsAfterMoreThanTheIntervalWithoutCatchingUp) {
  testing_support::GameRun game;
  game.play({"＃クリック待ち"});
  Engine& engine = game.engine();
  ASSERT_EQ(engine.shell.animationInterval, 40);

  game.session().wait(100);
  EXPECT_EQ(engine.shell.lastAnimationTick, 82u) << "steps at 41 and 82 ms";

  game.session().platform().advanceClock(1000);
  shell::runMainLoopPass(engine);
  EXPECT_EQ(engine.shell.lastAnimationTick, 1100u);
  shell::runMainLoopPass(engine);
  EXPECT_EQ(engine.shell.lastAnimationTick, 1100u);
}

TEST(AnimationClockTest, RunsOnlyWhileTheScenarioIsHeld) {
  testing_support::GameRun game;
  game.session().platform().advanceClock(500);
  game.play({"＃スキップ", "＃スキップ", "＃クリック待ち"});
  Engine& engine = game.engine();
  EXPECT_EQ(engine.shell.lastAnimationTick, 0u);
  shell::runMainLoopPass(engine);
  EXPECT_EQ(engine.shell.lastAnimationTick, 500u);
}

}  // namespace
