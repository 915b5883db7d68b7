// The settings panel in whole games: F2 opens it over the held game, the
// keys and the mouse change its rows, the scaling filter and full screen
// among them (the engine's settings and the pixels of the panel), its choices are kept for the next run, a click
// finishes typed text only when that row is on, and Esc closes it with the game going on.
#include "shell/settings_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/cp932.h"
#include "graphics/pixel_format.h"
#include "shell/notice_board.h"
#include "shell/player_settings_text.h"
#include "shell/reading_aids.h"
#include "support/data_home.h"
#include "support/game_folder.h"
#include "support/game_run.h"

namespace shell {
namespace {

using platform::Key;

class PanelGame {
 public:
  explicit PanelGame(const testing_support::GameFolder& folder, bool keep = false) {
    EngineOptions options;
    options.gameFolder = folder.path();
    options.keepPlayerSettings = keep;
    session_ = testing_support::playPlainSession(std::move(options));
    session_->wait(1);
  }

  app::HeadlessSession& session() { return *session_; }
  Engine& engine() { return session_->engine(); }
  void press(Key key, int times = 1) {
    for (int press = 0; press < times; ++press) session_->key(key);
    session_->wait(1);
  }
  std::uint32_t shown(int x, int y) {
    const graphics::Surface& back = engine().display.backSurface;
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(back.pitch()) +
                           static_cast<std::size_t>(x * back.format().bytesPerPixel);
    std::uint32_t value = 0;
    for (int byte = back.format().bytesPerPixel - 1; byte >= 0; --byte)
      value = (value << 8) | engine().display.presentedPixels[at + static_cast<std::size_t>(byte)];
    return value;
  }
  // The colour a backing of `colour` makes of the black game frame.
  std::uint32_t backedBlack(graphics::Rgb colour) {
    const graphics::PixelFormat& format = engine().display.backSurface.format();
    return graphics::packColour(format, blendColour({0, 0, 0}, colour, kNoticeBackingOpacity));
  }
  std::size_t charactersShown() {
    std::size_t count = 0;
    for (const std::string& line : engine().textPage.lines) count += core::shiftJisToUtf8(line).size() / 3;
    return count;
  }

 private:
  std::unique_ptr<app::HeadlessSession> session_;
};

class SettingsPanelTest : public ::testing::Test {
 protected:
  std::filesystem::path settingsFile() const {
    return data_.path() / "monogatari" / game_.path().filename() / kPlayerSettingsFileName;
  }
  std::string settingsText() const {
    std::ostringstream text;
    text << std::ifstream(settingsFile(), std::ios::binary).rdbuf();
    return text.str();
  }

  testing_support::DataHome data_;
  testing_support::GameFolder game_;
};

TEST(PlayerChoicesText, ReadsItsTwoLinesAndRefusesUnknownValues) {
  struct Case {
    const char* text;
    std::optional<session::PlayerChoices> choices;
    const char* problem;
  };
  const Case cases[] = {
      {"volume = 50\n", session::PlayerChoices{}, ""},
      {"auto-advance-speed = fast\nclick-finishes-typing = on\n",
       session::PlayerChoices{.autoAdvanceSpeed = session::AutoAdvanceSpeed::Fast, .clickFinishesTyping = true}, ""},
      {"auto-advance-speed = quick\n", std::nullopt, "line 1: auto-advance-speed is not slow, normal or fast"},
      {"volume = 50\nclick-finishes-typing = yes\n", std::nullopt, "line 2: click-finishes-typing is not on or off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_EQ(parsePlayerChoices(c.text, problem), c.choices);
    EXPECT_EQ(problem, c.problem);
  }
}

TEST_F(SettingsPanelTest, OpensOverTheHeldGameChangesRowsAndClosesWithTheGameGoingOn) {
  game_.writeScenario("start.txt", {"＃時間待ち", "100", "＃クリック待ち", "＃クリック待ち"});
  PanelGame game(game_);
  const int line = game.engine().currentLine;
  game.press(Key::F2);
  ASSERT_TRUE(game.engine().settingsPanel.open);
  // The timed wait does not end while the panel is open, nor does a click reach the game.
  game.session().wait(500);
  game.session().click(5, 5);
  game.session().wait(1);
  EXPECT_EQ(game.engine().currentLine, line);

  // The backing of the panel and of its chosen row, over the black frame.
  const graphics::Rect box = settingsPanelBox(640, 480);
  EXPECT_EQ(game.shown(box.x + box.width / 2, box.y + 4), game.backedBlack(kNoticeBacking));
  const graphics::PixelFormat& format = game.engine().display.backSurface.format();
  const std::uint32_t chosen =
      graphics::packColour(format, blendColour(graphics::unpackColour(format, game.backedBlack(kNoticeBacking)),
                                               {70, 70, 110}, kNoticeBackingOpacity));
  const int firstRowY = box.y + 12 + 24 + 1;
  EXPECT_EQ(game.shown(box.x + box.width - 8, firstRowY), chosen);
  EXPECT_EQ(game.shown(box.x + box.width - 8, firstRowY + 24), game.backedBlack(kNoticeBacking));

  // Each row by the keys: Left and Right change the chosen one.
  game.press(Key::Left, 3);
  game.press(Key::Down);
  game.press(Key::Left);
  game.press(Key::Down);
  game.press(Key::Left, 2);
  game.press(Key::Down);
  game.press(Key::Right);
  game.press(Key::Down);
  game.press(Key::Right);
  game.press(Key::Down);
  game.press(Key::Right);
  game.press(Key::Down);
  game.press(Key::Right);
  game.press(Key::Down);
  game.press(Key::Left);
  game.press(Key::Down);
  game.press(Key::Right);
  const Engine& engine = game.engine();
  EXPECT_EQ(game.session().platform().scaleFilter(), platform::ScaleFilter::Nearest);
  EXPECT_EQ(game.session().platform().displayMode(), platform::DisplayMode::FullScreen);
  EXPECT_EQ(engine.playerVolume.levels, (sound::VolumeLevels{70, 90, 80}));
  EXPECT_TRUE(engine.readingAids.autoAdvance);
  EXPECT_EQ(engine.settingsPanel.choices.autoAdvanceSpeed, session::AutoAdvanceSpeed::Fast);
  EXPECT_EQ(engine.settings.skipScope, session::SkipScope::All);
  EXPECT_TRUE(engine.settingsPanel.choices.clickFinishesTyping);
  // The chosen row moved down to the last.
  EXPECT_EQ(game.shown(box.x + box.width - 8, firstRowY), game.backedBlack(kNoticeBacking));
  EXPECT_EQ(game.shown(box.x + box.width - 8, firstRowY + 8 * 24), chosen);

  // A click on a value's left half lowers it.
  game.session().click(box.x + 260, firstRowY + 4 * 24);
  game.session().wait(1);
  EXPECT_EQ(engine.settingsPanel.row, session::PanelRow::AutoAdvanceSpeed);
  EXPECT_EQ(engine.settingsPanel.choices.autoAdvanceSpeed, session::AutoAdvanceSpeed::Normal);
  game.session().click(box.x + 260, firstRowY + 3 * 24);
  game.session().wait(1);
  EXPECT_FALSE(engine.readingAids.autoAdvance);

  // Esc closes the panel, not the game, and the game goes on.
  game.press(Key::Escape);
  EXPECT_FALSE(engine.settingsPanel.open);
  EXPECT_FALSE(engine.shell.shutDown);
  game.session().wait(200);
  EXPECT_GT(engine.currentLine, line);
  EXPECT_EQ(game.shown(box.x + box.width / 2, box.y + 4), game.backedBlack({0, 0, 0}));
}

TEST_F(SettingsPanelTest, ItsChoicesAreKeptForTheNextRun) {
  game_.writeScenario("start.txt", {"＃クリック待ち"});
  {
    PanelGame game(game_, true);
    game.press(Key::F2);
    game.press(Key::Left);
    game.press(Key::Down, 4);
    game.press(Key::Left);
    game.press(Key::Down, 2);
    game.press(Key::Right);
    game.press(Key::F2);
    EXPECT_FALSE(game.engine().settingsPanel.open);
    EXPECT_EQ(settingsText(),
              "# monogatari's settings for this game; volumes in percent (0-100)\n"
              "volume = 90\n"
              "music-volume = 100\n"
              "effects-volume = 100\n"
              "auto-advance-speed = slow\n"
              "click-finishes-typing = on\n");
  }
  PanelGame next(game_, true);
  EXPECT_EQ(next.engine().playerVolume.levels.master, 90);
  EXPECT_EQ(next.engine().settingsPanel.choices,
            (session::PlayerChoices{.autoAdvanceSpeed = session::AutoAdvanceSpeed::Slow, .clickFinishesTyping = true}));
  EXPECT_EQ(autoAdvanceDelay(10, session::AutoAdvanceSpeed::Slow), autoAdvanceDelay(10) * 3 / 2);
  EXPECT_EQ(autoAdvanceDelay(10, session::AutoAdvanceSpeed::Fast), autoAdvanceDelay(10) / 2);
}

TEST_F(SettingsPanelTest, AClickFinishesTypedTextOnlyWhenItsRowIsOn) {
  game_.writeScenario(
      "start.txt", {"＃一文字", "＃セリフ", "打ち込まれる長い一行の文です", "二行目も打たれる", "", "＃クリック待ち"});
  struct Case {
    bool on;
    std::size_t shownAfterClick;
  };
  for (const Case c : {Case{false, 0}, Case{true, 22}}) {
    SCOPED_TRACE(c.on);
    PanelGame game(game_);
    if (c.on) {
      game.press(Key::F2);
      // Up from the first row goes round to the last: three rows from the end.
      game.press(Key::Up, 3);
      game.press(Key::Right);
      game.press(Key::Escape);
    }
    ASSERT_TRUE(game.engine().typewriter.typingActive);
    const std::size_t before = game.charactersShown();
    game.session().click(320, 240);
    game.session().wait(1);
    if (c.on) {
      EXPECT_EQ(game.charactersShown(), c.shownAfterClick);
      EXPECT_TRUE(game.engine().wait.clickWait);
    } else {
      EXPECT_LE(game.charactersShown(), before + 1);
      EXPECT_TRUE(game.engine().typewriter.typingActive);
    }
  }
}

}  // namespace
}  // namespace shell
