// The bundled demo played with a game controller only, on the SDL backend
// (dummy video and audio drivers) with SDL's virtual controller plugged in
// once the game runs: the D-pad and A choose a title button, A reads on,
// the D-pad and A take an option of a choice, and X opens the backlog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/engine.h"
#include "core/cp932.h"
#include "platform/codecs/library_codecs.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_platform_probe.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "support/data_home.h"
#include "support/game_folder.h"
#include "vars/variable_table.h"

namespace {

using platform::ControllerButton;

// The real backend, counting the presses it hands the game; the sweep that
// ending the game starts would start this test program again.
class CountingSdlPlatform : public platform::SdlPlatform {
 public:
  bool startProcess(const std::string&, const std::vector<std::string>&) override { return false; }
  bool pollEvent(platform::InputEvent& event) override {
    if (!SdlPlatform::pollEvent(event)) return false;
    if (event.type == platform::InputEvent::Type::KeyDown || event.type == platform::InputEvent::Type::RightButtonDown)
      ++presses_;
    return true;
  }
  int presses() const { return presses_; }

 private:
  int presses_ = 0;
};

class ControllerPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SdlPlatformProbe::selectVideoWithoutDisplay();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No display: the start-up notice takes its default answer.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::filesystem::copy(std::string(MONOGATARI_SOURCE_DIR) + "/examples/demo", game_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    platform_ = std::make_unique<CountingSdlPlatform>();
    probe_ = std::make_unique<platform::SdlPlatformProbe>(*platform_);
    EngineOptions options;
    options.gameFolder = game_.path();
    engine_ = std::make_unique<Engine>(*platform_, codecs_, std::move(options));
  }

  // Runs the game until `reached` holds; false when it does not within a
  // generous while (a guard against hanging, not a measure of speed).
  bool runUntil(const std::function<bool()>& reached) {
    const std::uint32_t start = platform_->tickCount();
    while (!reached()) {
      if (!shell::runMainLoopPass(*engine_)) return false;
      if (platform_->tickCount() - start > 30000) return false;
    }
    return true;
  }

  // Presses a button and lets go of it as soon as the game took the press,
  // before a held D-pad repeats; then lets the game act on it.
  void press(ControllerButton button) {
    const int before = platform_->presses();
    ASSERT_TRUE(probe_->setControllerButton(button, true));
    ASSERT_TRUE(runUntil([&] { return platform_->presses() > before; }));
    ASSERT_TRUE(probe_->setControllerButton(button, false));
    for (int pass = 0; pass < 20; ++pass) shell::runMainLoopPass(*engine_);
  }

  int variable(std::string_view utf8Name) {
    const int index = vars::findNumericVariable(engine_->variables, core::sjis(utf8Name));
    return index < 0 ? -999999 : engine_->variables.values[static_cast<std::size_t>(index)];
  }

  testing_support::DataHome dataHome_;
  testing_support::GameFolder game_;
  std::unique_ptr<CountingSdlPlatform> platform_;
  std::unique_ptr<platform::SdlPlatformProbe> probe_;
  platform::LibraryCodecs codecs_{platform::ffmpeg::MovieClock::RealTime};
  std::unique_ptr<Engine> engine_;
};

TEST_F(ControllerPlayTest, TitleChoiceAndBacklogWithTheControllerOnly) {
  if (shell::startUp(*engine_, "").outcome != shell::StartupResult::Outcome::Run)
    GTEST_SKIP() << "the demo does not start without a display";
  if (!probe_->plugInController()) GTEST_SKIP() << "SDL has no virtual controllers";
  Engine& engine = *engine_;
  ASSERT_TRUE(runUntil([&] { return engine.wait.backScreenChoiceWait; }));

  // The title: Down goes to the top button, はじめから, and A chooses it.
  press(ControllerButton::DpadDown);
  EXPECT_EQ(engine.choice.selection, 1);
  EXPECT_TRUE(engine.layers.highlightShown);
  press(ControllerButton::A);
  ASSERT_FALSE(engine.wait.backScreenChoiceWait);
  EXPECT_EQ(variable("場面"), 1) << "はじめから set the first scene";

  // A reads on to the timed choice of the first chapter.
  for (int presses = 0; presses < 60 && !engine.wait.choiceWait; ++presses) {
    ASSERT_TRUE(runUntil([&] { return engine.wait.clickWait; }));
    press(ControllerButton::A);
  }
  ASSERT_TRUE(engine.wait.choiceWait);
  const int fondness = variable("好感度");
  press(ControllerButton::DpadDown);
  press(ControllerButton::DpadDown);
  EXPECT_EQ(engine.choice.selection, 2);
  press(ControllerButton::A);
  EXPECT_FALSE(engine.wait.choiceWait);
  EXPECT_EQ(variable("好感度"), fondness + 2) << "the second option adds two";

  // X opens the backlog at the next click wait, B closes it.
  ASSERT_TRUE(runUntil([&] { return engine.wait.clickWait && !engine.textPage.lines.empty(); }));
  press(ControllerButton::X);
  EXPECT_TRUE(engine.readingAids.backlogOpen);
  EXPECT_FALSE(engine.readingAids.pages.empty());
  press(ControllerButton::B);
  EXPECT_FALSE(engine.readingAids.backlogOpen);
  EXPECT_TRUE(engine.wait.clickWait) << "closing the backlog is not a click";
  probe_->pullOutController();
}

}  // namespace
