// What the commands ask of the tick: a line's frame is shown once, a machine
// check's frames before the report about its variable, and the end of the
// game stops the tick where the line ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario_run.h"

namespace {

using testing_support::ScenarioRun;
using testing_support::ShownError;

TEST(TickRequestsTest, FramesAndTheEndOfTheGameComeWhereTheLineAskedForThem) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> lines;
    int presentedFrames;
    std::vector<ShownError> errors;
    bool shutDown;
    int currentLine;
  } const cases[] = {
      // The text line's frame, once; the closing empty line waits for a click.
      {"text line", {"＃文章", "あいう"}, 1, {}, false, 3},
      // Six timed frames, then the screen about the missing variable.
      {"machine check without its variable",
       {"＃マシンチェック", "無い", "＃クリック待ち"},
       7,
       {{"該当する変数が宣言されていません", "無い"}},
       false,
       2},
      // Nothing after "＃終了": no advance, no further line, no frame.
      {"end of the game", {"＃終了", "＃文章", "あいう"}, 0, {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioRun game(c.lines);
    ASSERT_TRUE(game.start());
    const int framesBefore = game.session().platform().presentedFrames();
    game.session().run();
    EXPECT_EQ(game.session().platform().presentedFrames() - framesBefore, c.presentedFrames);
    EXPECT_EQ(game.errors(), c.errors);
    EXPECT_EQ(game.engine().shell.shutDown, c.shutDown);
    EXPECT_EQ(game.engine().currentLine, c.currentLine);
  }
}

}  // namespace
