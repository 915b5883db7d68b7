// Loading scenarios in a running game: the forced stop, unopenable files and
// the block balance check.
#include <gtest/gtest.h>

#include "support/game_run.h"

namespace {

using testing_support::GameRun;
using Error = testing_support::ShownError;

TEST(ScenarioLoader, LongLineEndsTheGameAfterThreeScreens) {
  GameRun game;
  // The second line has 95 bytes, one more than the limit of 94.
  game.folder().writeBytes("start.txt", "ok\r\n" + std::string(95, 'a') + "\r\n");
  using platform::MessageAnswer;
  // The forced stop happens inside start(), so it returns false and the reports can be read
  // without a run().
  EXPECT_FALSE(game.start({MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::No}));
  EXPECT_EQ(game.errors(), (std::vector<Error>{
                               {"シナリオに９５文字を超えた行が存在します", "start.txt"},
                               {"シナリオは１行９４（全角４７）文字までです", "無理に実行するはメモリー上、危険です"},
                               {"メモリーが破壊される恐れがあるので", "安全の為、３秒後に強制終了します"},
                           }));
  // The pauses go through the platform clock: 5 + 3 + 5 seconds.
  EXPECT_EQ(game.platform().clock(), 13000u);
  EXPECT_TRUE(game.engine().shell.shutDown);
  EXPECT_FALSE(game.platform().windowOpen());
}

TEST(ScenarioLoader, TooManyLinesEndsTheGame) {
  GameRun game;
  std::string bytes;
  // 4500 breaks are one too many; 4499 breaks with text after the last still load.
  for (int i = 0; i < 4500; ++i) bytes += "//\r\n";
  game.folder().writeBytes("start.txt", bytes);
  using platform::MessageAnswer;
  EXPECT_FALSE(game.start({MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::No}));
  ASSERT_EQ(game.errors().size(), 3u);
  EXPECT_EQ(game.errors()[0], (Error{"シナリオが４５００行を超えています", "start.txt"}));
  EXPECT_EQ(game.errors()[1], (Error{"長いシナリオは＃別シナリオなどを使って", "分割するようにしてください"}));
}

TEST(ScenarioLoader, BalanceCheckReportsOnceBeforeTheFirstLine) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"// a", "// b", "＃＃＃＃", "＃クリック待ち"}));
  game.session().run();
  // The stray end has index 2, but the report counts lines from 1 and says 3.
  EXPECT_EQ(
      game.errors(),
      (std::vector<Error>{{"「＃＃＃＃」が多いか位置が違います。", "3 行目の「＃＃＃＃」をチェックしてください"}}));
  // The click dismisses the error screen, which lets the second run go on with the scenario.
  game.session().click(0, 0);
  game.session().run();
  // Not reported again: the scenario ran up to the click wait.
  EXPECT_EQ(game.errors().size(), 1u);
  // The click wait has index 3; the current line is already the one after it.
  EXPECT_EQ(game.engine().currentLine, 4);
}

TEST(ScenarioLoader, MissingBlockEndsAreCounted) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"＃選択", "＃＃＃＃", "＃分岐", "＃選択"}));
  game.session().run();
  ASSERT_FALSE(game.errors().empty());
  // Three openers, two "＃選択" and one "＃分岐", less one end leave 2 missing.
  EXPECT_EQ(game.errors()[0], (Error{"「＃＃＃＃」が 2 個 足りません", "シナリオを再チェックしてください"}));
}

}  // namespace
