// The error screen: what it shows, how it holds the game, how it is switched off.
#include <gtest/gtest.h>

#include "support/game_run.h"
#include "support/golden_frame.h"

namespace {

using testing_support::GameRun;
using Error = testing_support::ShownError;

TEST(ErrorScreen, UnknownCommandOnLineTwelveHoldsUntilAClick) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"// 1", "// 2", "// 3", "// 4", "// 5", "// 6", "// 7", "// 8", "// 9", "// 10", "// 11",
                               "＃ナゾの命令", "＃クリック待ち"}));
  game.session().run();
  ASSERT_EQ(game.errors(), (std::vector<Error>{{"シナリオ上のミスです。", "＃ナゾの命令"}}));
  EXPECT_TRUE(game.engine().wait.errorStop);
  EXPECT_EQ(game.platform().beepCount(), 1);
  ASSERT_TRUE(game.platform().lastFrame());
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.platform().lastFrame()->view, "error_screen_line_12"));

  // Nothing runs and nothing is composed while the screen is up.
  const int frames = game.platform().presentedFrames();
  game.session().wait(50);
  EXPECT_EQ(game.platform().presentedFrames(), frames);
  EXPECT_EQ(game.engine().currentLine, 12);

  game.session().click(5, 5);
  game.session().run();
  EXPECT_FALSE(game.engine().wait.errorStop);
  EXPECT_TRUE(game.engine().wait.clickWait);  // the line after the mistake ran
  EXPECT_EQ(game.engine().currentLine, 13);
}

TEST(ErrorScreen, SpaceDoesNotDismissItButEnterDoes) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"ふつうの文", "＃クリック待ち"}));
  game.session().run();
  game.session().key(platform::Key::Space);
  game.session().run();
  EXPECT_TRUE(game.engine().wait.errorStop);
  game.session().key(platform::Key::Enter);
  game.session().run();
  EXPECT_FALSE(game.engine().wait.errorStop);
  EXPECT_EQ(game.engine().currentLine, 2);
}

TEST(ErrorScreen, ReportsSwitchedOffAreSkippedSilently) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"＃エラーオフ", "ふつうの文", "＃エラー", "もう一つ"}));
  game.session().run();
  EXPECT_EQ(game.errors(), (std::vector<Error>{{"シナリオ上のミスです。", "もう一つ"}}));
  EXPECT_EQ(game.engine().currentLine, 4);
}

TEST(ErrorScreen, EndOfTheStartScenarioRestartsAfterAClick) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"// 一行目", "＃ヌエテスト"}));
  game.session().run();
  ASSERT_EQ(game.errors(), (std::vector<Error>{{"シナリオが終了しました。", "始めから実行します。"}}));
  Engine& engine = game.engine();
  EXPECT_EQ(engine.currentLine, 0);
  EXPECT_TRUE(engine.shell.restartPending);
  // The click that dismisses the screen is no ordinary click.
  game.session().click(1, 1);
  game.session().run(4);  // the move, the click, lines 0 and 1
  EXPECT_TRUE(engine.shell.restartPending);
  EXPECT_EQ(engine.currentLine, 2);
  // Running again from line 0 ends the same way: one line per pass.
  game.session().run();
  EXPECT_EQ(game.errors().size(), 2u);
}

}  // namespace
