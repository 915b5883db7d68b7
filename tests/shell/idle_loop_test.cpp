// The main loop while the scenario waits: the held frame is composed again
// only after something may have changed it and presented only when it
// differs from the frame on screen; the loop sleeps until input or the next
// timer, never while lines run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/pixel_format.h"
#include "support/scenario_run.h"

namespace {

using testing_support::ScenarioRun;

graphics::Rgb shownColour(ScenarioRun& game, int x, int y) {
  const platform::FrameView& frame = game.session().platform().lastFrame()->view;
  const std::uint8_t* pixel = frame.pixels + y * frame.pitch + x * frame.bytesPerPixel;
  return graphics::unpackColour(game.engine().display.pixelFormat, pixel[0] | (pixel[1] << 8));
}

constexpr graphics::Rgb kWhite{255, 255, 255};
constexpr graphics::Rgb kBlack{0, 0, 0};

TEST(IdleLoopTest, AHeldFrameIsPresentedAgainOnlyWhenItChanges) {
  ScenarioRun game({"＃時間待ち", "10", "＃変数宣言文字", "名前", "", "＃文字入力", "名前", "＃クリック待ち"});
  ASSERT_TRUE(game.start());
  platform::HeadlessPlatform& platform = game.session().platform();
  game.session().run();
  game.session().wait(1);
  const int framesBefore = platform.presentedFrames();
  EXPECT_EQ(shownColour(game, 300, 203), kBlack);

  // The timed wait ends at 11 ms, before any animation step: the field that
  // a line opened shows at the next held pass all the same.
  game.session().wait(15);
  ASSERT_TRUE(game.engine().textInput.textInputOpen);
  EXPECT_EQ(platform.presentedFrames(), framesBefore + 1);
  EXPECT_EQ(shownColour(game, 300, 203), kWhite);

  // Animation steps and input that change nothing on screen present nothing.
  game.session().wait(500);
  game.session().move(10, 10);
  game.session().move(600, 400);
  game.session().wait(30);
  EXPECT_EQ(platform.presentedFrames(), framesBefore + 1);

  // Typing moves the caret: shown by the pass after the one that takes it.
  if (game.engine().defaultText.hasFace()) {
    platform::InputEvent text;
    text.type = platform::InputEvent::Type::TextInput;
    text.text = "WW";
    platform.queueEvent(text);
    game.session().wait(2);
    EXPECT_EQ(platform.presentedFrames(), framesBefore + 2);
  }

  // Enter closes the field; the click wait after it shows the frame without it.
  const int framesWithField = platform.presentedFrames();
  game.session().key(platform::Key::Enter);
  game.session().run();
  ASSERT_TRUE(game.engine().wait.clickWait);
  game.session().wait(1);
  EXPECT_EQ(platform.presentedFrames(), framesWithField + 1);
  EXPECT_EQ(shownColour(game, 300, 203), kBlack);
}

TEST(IdleLoopTest, LinesRunWithoutSleeping) {
  std::vector<std::string> lines(200, "// 行");
  lines.push_back("＃クリック待ち");
  ScenarioRun game({});
  game.folder().writeScenario("start.txt", lines);
  ASSERT_TRUE(game.start());
  game.session().run();
  ASSERT_TRUE(game.engine().wait.clickWait);
  EXPECT_EQ(game.session().platform().eventWaits(), 0);
}

TEST(IdleLoopTest, AWaitingScenarioSleepsUntilTheNextTimer) {
  struct Case {
    std::vector<std::string> lines;
    std::uint32_t sleep;
  };
  const Case cases[] = {
      // The animation step is due once more than 40 ms have passed: at 41.
      {{"＃クリック待ち"}, 40},
      // The timed wait ends at 31, before the animation step.
      {{"＃時間待ち", "30"}, 30},
      // A choice's time limit runs out at 21.
      {{"＃選択＃時間（20）＃", "一つ目", "", "＃0", "＃＃＃＃"}, 20},
      // The error screen has no timers; the loop still wakes now and then.
      {{"＃ナゾの命令"}, 50},
  };
  for (const Case& sample : cases) {
    SCOPED_TRACE(sample.lines.front());
    ScenarioRun game({});
    game.folder().writeScenario("start.txt", sample.lines);
    ASSERT_TRUE(game.start());
    platform::HeadlessPlatform& platform = game.session().platform();
    game.session().run();
    ASSERT_EQ(platform.clock(), 0u);
    const int framesBefore = platform.presentedFrames();
    const int waitsBefore = platform.eventWaits();
    game.session().wait(1);
    EXPECT_EQ(platform.eventWaits(), waitsBefore + 1);
    EXPECT_EQ(platform.lastEventWait(), sample.sleep);
    if (game.engine().wait.errorStop) { EXPECT_EQ(platform.presentedFrames(), framesBefore); }
  }
}

}  // namespace
