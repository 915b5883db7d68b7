// The dispatcher's walk in a running game.
#include <gtest/gtest.h>

#include "core/cp932.h"
#include "support/game_run.h"

namespace {

using testing_support::GameRun;
using Error = testing_support::ShownError;

TEST(Dispatcher, TextOutsideBlocksIsReportedAndCommentsPassSilently) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"こんにちは", "／／ 全角のコメント", "// comment", "＃ヌエテスト"}));
  game.session().run();
  EXPECT_EQ(game.errors(), (std::vector<Error>{{"シナリオ上のミスです。", "こんにちは"}}));
  game.session().click(0, 0);
  game.session().run();
  // Comments and the test command pass silently up to the end of the scenario.
  ASSERT_EQ(game.errors().size(), 2u);
  EXPECT_EQ(game.errors()[1].message, "シナリオが終了しました。");
}

TEST(Dispatcher, ClickWaitAndSkipping) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"＃クリック待ち", "＃スキップオフ", "＃クリック待ち", "＃スキップ", "＃クリック待ち"}));
  Engine& engine = game.engine();
  game.session().run();
  EXPECT_TRUE(engine.wait.clickWait);
  game.session().key(platform::Key::Space);
  game.session().run();
  // After "＃スキップオフ" Space no longer ends the wait, a click does.
  EXPECT_EQ(engine.currentLine, 3);
  game.session().key(platform::Key::Space);
  game.session().run();
  EXPECT_TRUE(engine.wait.clickWait);
  EXPECT_EQ(engine.currentLine, 3);
  game.session().click(0, 0);
  game.session().run();
  EXPECT_EQ(engine.currentLine, 5);
  game.session().key(platform::Key::Space);
  game.session().run();
  EXPECT_EQ(game.errors().back().message, "シナリオが終了しました。");
}

TEST(Dispatcher, PathCommandsTakeTheNextLine) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"＃絵のパス", "絵\\", "＃音のパス", "音\\", "＃シナリオのパス", "", "＃クリック待ち"}));
  game.session().run();
  const Engine& engine = game.engine();
  EXPECT_EQ(core::shiftJisToUtf8(engine.assets.pictureFolder.view()), "絵\\");
  EXPECT_EQ(core::shiftJisToUtf8(engine.assets.soundFolder.view()), "音\\");
  // An empty next line is a valid value and leaves the folder empty.
  EXPECT_TRUE(engine.assets.scenarioFolder.empty());
  EXPECT_TRUE(game.errors().empty());
  EXPECT_EQ(engine.currentLine, 7);
}

TEST(Dispatcher, EndCommandAndEscEndTheGame) {
  GameRun game;
  ASSERT_TRUE(game.startPlain({"＃終了", "これは実行されない"}));
  game.session().run();
  EXPECT_TRUE(game.session().ended());
  EXPECT_TRUE(game.errors().empty());
  EXPECT_FALSE(game.platform().windowOpen());

  GameRun onErrorScreen;
  ASSERT_TRUE(onErrorScreen.startPlain({"まちがい"}));
  onErrorScreen.session().run();
  ASSERT_TRUE(onErrorScreen.engine().wait.errorStop);
  // Escape ends the game even while an error screen holds it, instead of just dismissing the
  // screen.
  onErrorScreen.session().key(platform::Key::Escape);
  onErrorScreen.session().run();
  EXPECT_TRUE(onErrorScreen.session().ended());
}

}  // namespace
