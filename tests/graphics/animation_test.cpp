// Frame animations, part animations and scrolls: the step rules, then whole
// games on the virtual clock with their commands and mistakes.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/engine.h"
#include "graphics/animation_state.h"
#include "motion_game.h"
#include "sound/sound_fixtures.h"

namespace {

using graphics::CycleMode;
using graphics::FrameCycle;
using testing_support::frameColour;
using testing_support::PictureGame;
using Error = testing_support::ShownError;

// Tests animation and scrolling on two levels: the step functions are called directly on hand-made
// state, then whole scripts run in a PictureGame on a virtual clock. A game test writes its
// pictures, runs a script up to a wait, advances the clock and reads the engine's layer state or
// the colour of a screen pixel. Waiting kStep milliseconds gives one animation or scroll step at
// the default speed. The table of mistakes checks the reported texts and that the script continues
// afterwards.
constexpr std::uint32_t kStep = 41;

// Returns the starting frame and then the frame after each step, so the list has steps + 1
// entries. The cycle is taken by value and the frame restarts at 0, so one FrameCycle can serve
// several calls without carrying state over.
std::vector<int> characterFrames(FrameCycle cycle, int frameCount, int steps, const graphics::CycleInputs& inputs) {
  int frame = 0;
  std::vector<int> frames = {frame};
  for (int step = 0; step < steps; ++step) {
    graphics::stepCharacterAnimation(cycle, frame, frameCount, inputs);
    frames.push_back(frame);
  }
  return frames;
}

TEST(AnimationSteps, CharacterFrameOrders) {
  FrameCycle backAndForth{.running = true};
  // Frame 0 is only the start: with three frames the sequence turns at 3 and at 1 and does not
  // come back to 0.
  EXPECT_EQ(characterFrames(backAndForth, 3, 8, {}), (std::vector<int>{0, 1, 2, 3, 2, 1, 2, 3, 2}));
  FrameCycle loop{.running = true, .loop = true};
  EXPECT_EQ(characterFrames(loop, 3, 8, {}), (std::vector<int>{0, 1, 2, 3, 1, 2, 3, 1, 2}));
  // With a single frame there is nothing to turn between, so the animation alternates with frame 0
  // instead.
  EXPECT_EQ(characterFrames(backAndForth, 1, 4, {}), (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST(AnimationSteps, RandomAndSoundModesRestUntilACycleStarts) {
  // A random animation asks only at its rest frame and runs one cycle after a yes.
  std::vector<bool> answers = {false, false, true, false, false, false, false};
  // Counts the questions. The answers are read with at(), so a step that asks too often throws
  // instead of reading past the list.
  std::size_t asked = 0;
  const graphics::CycleInputs random{[&] { return answers.at(asked++); }, false};
  FrameCycle cycle{.running = true, .mode = CycleMode::Random};
  // The step from 0 to 1 asks nothing. Steps 2 and 3 ask and get a no, step 4 gets the yes and
  // moves to 2, steps 5 to 7 finish the cycle unasked, and steps 8 and 9 ask again. That makes
  // five questions.
  EXPECT_EQ(characterFrames(cycle, 3, 9, random), (std::vector<int>{0, 1, 1, 1, 2, 3, 2, 1, 1, 1}));
  EXPECT_EQ(asked, 5u);
  FrameCycle sound{.running = true, .mode = CycleMode::Sound};
  // The random question is null here, so the sound mode has to decide from the playing flag alone.
  // Silence holds frame 1, sound lets the cycle go on to 2 and 3.
  EXPECT_EQ(characterFrames(sound, 3, 3, {nullptr, false}), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(characterFrames(sound, 3, 3, {nullptr, true}), (std::vector<int>{0, 1, 2, 3}));

  // The foreground rests at 0 and shows 1 for one step.
  FrameCycle foreground{.running = true, .mode = CycleMode::Sound, .loop = true};
  int frame = 0;
  std::vector<int> frames;
  // The first silent step keeps 0 and the sound then raises it to 1. The third step falls back to
  // 0 although the sound still plays, and the last one stays there.
  for (bool playing : {false, true, true, false}) {
    graphics::stepForegroundAnimation(foreground, frame, {nullptr, playing});
    frames.push_back(frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 0, 0}));
}

TEST(AnimationSteps, ScrollsWrapOrStopAtTheEdge) {
  // With wrapping, an offset that leaves the picture is moved by its width of 1280: 40 - 200 =
  // -160 becomes 1120, and 1200 + 300 = 1500 becomes 220. Without it the offset is held between 0
  // and 1280 - 640 = 640.
  const struct {
    const char* name;
    int speedX;
    bool wrap;
    std::vector<int> xs;
  } cases[] = {
      {"left with wrap", -200, true, {440, 240, 40, 1120, 920}},
      {"right with wrap", 300, true, {300, 600, 900, 1200, 220}},
      {"right without wrap", 300, false, {300, 600, 640, 640}},
      {"left without wrap", -300, false, {340, 40, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stepping needs the picture's size only, so the bitmap has no pixels. Leftward rows start at
    // 640, the largest offset at which the picture still fills the screen's width.
    graphics::LayerScroll scroll{.running = true,
                                 .picture = graphics::Bitmap{1280, 480, {}},
                                 .x = c.speedX < 0 ? 640 : 0,
                                 .speedX = c.speedX,
                                 .wrap = c.wrap};
    std::vector<int> xs;
    for (std::size_t step = 0; step < c.xs.size(); ++step) {
      graphics::stepScroll(scroll);
      xs.push_back(scroll.x);
    }
    EXPECT_EQ(xs, c.xs);
    // Reaching the edge does not end a scroll: it stays running even when x no longer changes.
    EXPECT_TRUE(scroll.running);
  }
}

// Reads the value after each wait, so the starting value is not in the list. The reader is a plain
// function pointer, which only lambdas without captures convert to.
std::vector<std::string> withSteps(PictureGame& game, int steps, int (*read)(Engine&)) {
  std::vector<std::string> values;
  for (int step = 0; step < steps; ++step) {
    game.session().wait(kStep);
    values.push_back(std::to_string(read(game.engine())));
  }
  return values;
}

// Gives each frame a colour of its own, so that one screen pixel tells which frame is drawn. The
// scripts load these files by name, so this has to come before the game runs.
void writeFrames(PictureGame& game) {
  game.folder().writeBytes("f1.bmp", testing_support::solidBmp(0x800000));
  game.folder().writeBytes("f2.bmp", testing_support::solidBmp(0x008000));
  game.folder().writeBytes("f3.bmp", testing_support::solidBmp(0x000080));
  game.folder().writeBytes("strip.bmp", testing_support::stripBmp());
}

TEST(Animations, CharacterAnimationInAGame) {
  const struct {
    const char* command;
    std::vector<std::string> frames;
  } cases[] = {
      {"＃人物アニメオン", {"1", "2", "3", "2", "1", "2", "3"}},
      {"＃人物アニメオンループ", {"1", "2", "3", "1", "2", "3", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PictureGame game;
    writeFrames(game);
    // The click wait at the end holds the script, so from here on only the clock moves the frames.
    ASSERT_TRUE(game.run({"＃人物アニメ準備", "f1.bmp", "f2.bmp", "f3.bmp", c.command, "＃クリック待ち"}));
    ASSERT_TRUE(game.errors().empty());
    // Three names complete the preparation by themselves; a script that gives two closes the list
    // with an empty line.
    EXPECT_EQ(game.engine().animations.characterFrameCount, 3);
    EXPECT_EQ(withSteps(game, 7, [](Engine& engine) { return engine.layers.characterFrame; }), c.frames);
    // The frame on screen is the frame's picture.
    game.session().wait(1);
    // Read again after the extra millisecond, so the pixel is compared with the frame current at
    // that moment. Frames count from 1 here, which makes entry 0 of the colour table a filler.
    const int shown = game.engine().layers.characterFrame;
    const graphics::Rgb colours[] = {{}, {0x80, 0, 0}, {0, 0x80, 0}, {0, 0, 0x80}};
    EXPECT_EQ(frameColour(game.engine(), 320, 240),
              testing_support::shownColour((std::uint32_t{colours[shown].r} << 16) |
                                           (std::uint32_t{colours[shown].g} << 8) | colours[shown].b));
  }
}

TEST(Animations, SoundAnimationCyclesWhileTheEffectPlays) {
  PictureGame game;
  writeFrames(game);
  game.folder().writeBytes("se.wav", testing_support::toneWav({.milliseconds = 300}));
  // The timed wait leaves 200 ms of silence before the sound starts. The three silent steps below
  // take 3 x 41 = 123 ms and so end well inside it.
  ASSERT_TRUE(game.run({"＃人物アニメ準備", "f1.bmp", "f2.bmp", "f3.bmp", "＃人物アニメオン音", "＃時間待ち", "200",
                        "＃音", "se.wav", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  auto frame = [](Engine& engine) { return engine.layers.characterFrame; };
  // Silence: the animation rests at frame 1.
  EXPECT_EQ(withSteps(game, 3, frame), (std::vector<std::string>{"1", "1", "1"}));
  // While it plays a cycle runs through frames 2 and 3.
  const std::vector<std::string> playing = withSteps(game, 6, frame);
  // These six steps run from about 123 to 369 ms and the sound begins within them, so the test
  // asks only that frames 2 and 3 turn up, not at which step.
  EXPECT_TRUE(std::find(playing.begin(), playing.end(), "3") != playing.end()) << testing::PrintToString(playing);
  EXPECT_TRUE(std::find(playing.begin(), playing.end(), "2") != playing.end());
  // Brings the clock to about 969 ms, well past the end of the 300 ms tone, which leaves time for
  // a started cycle to return to frame 1.
  game.session().wait(600);
  ASSERT_FALSE(game.engine().sound.wavPlaying);
  EXPECT_EQ(withSteps(game, 3, frame), (std::vector<std::string>{"1", "1", "1"}));
}

TEST(Animations, PartAnimationStopsWithItsOffCommand) {
  PictureGame game;
  writeFrames(game);
  // The digit is full-width in the command that starts the animation and half-width in the one
  // that stops it; both have to reach PartPicture1.
  ASSERT_TRUE(game.run(
      {"＃部分アニメ絵１", "strip.bmp", "10", "20", "＃クリック待ち", "＃部分アニメ絵1オフ", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  auto partFrame = [](Engine& engine) { return engine.layers.part(graphics::PartLayerId::PartPicture1).frame; };
  // A part layer starts at frame 1 and is animated from its loading on, so the first step already
  // gives 2.
  EXPECT_EQ(withSteps(game, 5, partFrame), (std::vector<std::string>{"2", "3", "2", "1", "2"}));
  game.session().click(1, 1);
  game.session().run();
  // The last frame read was 2, so the off command does more than freeze the animation: it puts the
  // frame back to 1. The layer itself stays shown.
  EXPECT_EQ(withSteps(game, 3, partFrame), (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_FALSE(game.engine().animations.part(graphics::PartLayerId::PartPicture1).running);
  EXPECT_TRUE(game.engine().layers.shown(graphics::LayerId::PartPicture1));
}

TEST(Animations, AnimationSpeedSetsTheInterval) {
  PictureGame game;
  writeFrames(game);
  ASSERT_TRUE(game.run(
      {"＃人物アニメ準備", "f1.bmp", "f2.bmp", "", "＃人物アニメオン", "＃アニメスピード", "0－５", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  // The speed is an expression, and 0 - 5 gives -5; a negative interval is held at 0.
  EXPECT_EQ(game.engine().shell.animationInterval, 0);
  // Every millisecond is a step now: 0, 1, 2, 1, 2.
  EXPECT_EQ(game.engine().animations.characterFrameCount, 2);
  std::vector<int> frames;
  for (int ms = 0; ms < 4; ++ms) {
    game.session().wait(1);
    frames.push_back(game.engine().layers.characterFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 2}));
}

TEST(Scrolls, WideBackgroundWrapsOnScreen) {
  PictureGame game;
  game.folder().writeBytes("wide.bmp", testing_support::columnsBmp(1280, 480));
  ASSERT_TRUE(game.run({"＃絵スクロール", "wide.bmp", "－２００", "0", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  EXPECT_TRUE(engine.layers.shown(graphics::LayerId::Background));
  // The leftward scroll starts at offset 640, so four steps of -200 give 440, 240, 40 and,
  // wrapped, 1120.
  game.session().wait(4 * kStep);
  ASSERT_EQ(engine.layers.scroll(graphics::ScrollLayer::Background).x, 1120);
  game.session().wait(1);
  // Picture columns 1120 to 1279, then 0 onwards.
  for (const auto& [screenX, pictureX] : {std::pair{0, 1120}, {159, 1279}, {160, 0}, {639, 479}}) {
    SCOPED_TRACE(screenX);
    EXPECT_EQ(
        frameColour(engine, screenX, 100),
        testing_support::shownColour((std::uint32_t{testing_support::columnsColour(pictureX, 100).r} << 16) |
                                     (std::uint32_t{testing_support::columnsColour(pictureX, 100).g} << 8) | 0x40));
  }
}

TEST(Scrolls, ClickStopsTheScrollAndStoresItsOffsets) {
  PictureGame game;
  game.folder().writeBytes("wide.bmp", testing_support::columnsBmp(1280, 960));
  ASSERT_TRUE(game.run({"＃変数宣言", "横", "縦", "", "＃人物スクロール", "wide.bmp", "10", "20",
                        "＃人物スクロールクリック", "横", "縦", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  Engine& engine = game.engine();
  EXPECT_TRUE(engine.layers.scroll(graphics::ScrollLayer::Character).clickWait);
  // Three steps of 10 across and 20 down from offset 0 give the 30 and 60 that the click stores.
  game.session().wait(3 * kStep);
  game.session().click(5, 5);
  game.session().run();
  EXPECT_EQ(game.variable("横"), 30);
  EXPECT_EQ(game.variable("縦"), 60);
  EXPECT_FALSE(engine.layers.scroll(graphics::ScrollLayer::Character).running);
  EXPECT_TRUE(engine.wait.clickWait) << "the line after the Y name ran";
  // The scroll keeps a click wait of its own beside the engine's. The click must clear this one,
  // while the script's next command sets the other.
  EXPECT_FALSE(engine.layers.scroll(graphics::ScrollLayer::Character).clickWait);
}

TEST(Animations, MistakesAreReportedAndTheGameGoesOn) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    // The two texts of the report. In many cases the second repeats the command or the file name
    // at fault.
    Error expected;
  } cases[] = {
      {"animation with no frames", {"＃人物アニメオン"}, {"＃人物アニメ準備がされていません", "＃人物アニメオン"}},
      {"foreground animation with no frames",
       {"＃前景アニメオン"},
       {"＃前景アニメ準備がされていません", "＃前景アニメオン"}},
      {"preparation with one name", {"＃人物アニメ準備", "f1.bmp", ""}, {"＃人物アニメ準備のファイル名が違います", ""}},
      {"preparation naming no picture",
       {"＃前景アニメ準備", "f1.bmp", "nothing.bmp"},
       {"＃前景アニメ準備のファイル名が違います", "nothing.bmp"}},
      {"sound and random together",
       {"＃人物アニメ準備", "f1.bmp", "f2.bmp", "", "＃人物アニメオン音ランダム"},
       {"アニメは「音」「ランダム」の共有はできません", "＃人物アニメオン音ランダム"}},
      {"no animation speed",
       {"＃アニメスピード", ""},
       {"＃アニメスピードの数字がありません", "１／１０００秒単位で指定できます。"}},
      {"scroll picture missing",
       {"＃絵スクロール", "nothing.bmp", "1", "1"},
       {"スクロールのファイル名が違います", "nothing.bmp"}},
      {"scroll speed missing",
       {"＃前景スクロール", "f1.bmp", ""},
       {"スクロールの移動距離（Ｘ）が指定されていません", ""}},
      {"scroll Y speed missing",
       {"＃絵スクロール", "f1.bmp", "0", ""},
       {"スクロールの移動距離（Ｙ）が指定されていません", ""}},
      {"scroll click without a scroll",
       {"＃前景スクロールクリック"},
       {"前景画面はスクロールしていません", "＃前景スクロールクリック命令はスクロール中に有効です"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureGame game;
    writeFrames(game);
    std::vector<std::string> lines = c.lines;
    // These lines follow the mistake, so the variable can only become 1 if the script was carried
    // on after the report.
    lines.insert(lines.end(), {"＃変数宣言", "後", "", "後＝１", "＃クリック待ち"});
    ASSERT_TRUE(game.run(lines));
    const std::vector<Error> errors = game.errors();
    ASSERT_FALSE(errors.empty());
    // Only the first report is compared; further ones caused by the same lines do not fail the
    // case.
    EXPECT_EQ(errors[0], c.expected);
    // Has to come before the variable is read, since the assignment stands after the mistake in
    // the script.
    game.runPastErrors();
    EXPECT_EQ(game.variable("後"), 1) << "the game went on";
  }
}

TEST(Scrolls, ASpeedOfZeroStandsStill) {
  PictureGame game;
  game.folder().writeBytes("wide.bmp", testing_support::columnsBmp(1280, 480));
  ASSERT_TRUE(game.run({"＃絵スクロール", "wide.bmp", "0", "0", "＃クリック待ち"}));
  ASSERT_TRUE(game.errors().empty());
  game.session().wait(5 * kStep);
  const graphics::LayerScroll& scroll = game.engine().layers.scroll(graphics::ScrollLayer::Background);
  EXPECT_TRUE(scroll.running);
  EXPECT_EQ(scroll.x, 0);
  // At offset 0 the screen's last column shows the picture's column 639, even after five steps'
  // time.
  EXPECT_EQ(frameColour(game.engine(), 639, 0),
            testing_support::shownColour((std::uint32_t{testing_support::columnsColour(639, 0).r} << 16) | 0x40));
}

}  // namespace
