// The --headless script: its commands, outputs and malformed scripts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/headless_session.h"
#include "bmp_writer.h"
#include "support/game_folder.h"

namespace {

using testing_support::GameFolder;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  // A file that does not exist yields an empty string, which makes the searches for text in it
  // fail.
  text << file.rdbuf();
  return text.str();
}

struct ScriptRun {
  GameFolder game;
  GameFolder out;  // a second temporary folder for outputs

  int run(const std::string& script) {
    const std::filesystem::path scriptPath = out.path() / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before it is read.
    std::ofstream(scriptPath) << script;
    EngineOptions options;
    options.gameFolder = game.path();
    // Outputs go to a folder "out" beside the script, inside the second temporary folder. The
    // result is the exit code.
    return app::runHeadlessScript(scriptPath, out.path() / "out", std::move(options));
  }
};

TEST(HeadlessScript, ErrorOnLineTwelveThenAClick) {
  ScriptRun run;
  run.game.writeScenario(
      "start.txt", {"//", "//", "//", "//", "//", "//", "//", "//", "//", "//", "//", "＃ミス", "＃クリック待ち"});
  // The first run stops at the error on index 11, so "before" and the picture catch the error
  // screen. The click dismisses it, and the second run halts at the click wait on index 12 with
  // the current line at 13.
  ASSERT_EQ(run.run("answer ok\nanswer ok\nanswer no\nrun\nstate before\nshot error\n# a comment\n"
                    "click 320 240\nrun\nstate after\n"),
            0);
  const std::string before = readFile(run.out.path() / "out/before.json");
  EXPECT_NE(before.find("\"message\": \"シナリオ上のミスです。\""), std::string::npos) << before;
  EXPECT_NE(before.find("\"detail\": \"＃ミス\""), std::string::npos);
  EXPECT_NE(before.find("\"errorStop\": true"), std::string::npos);
  const std::string after = readFile(run.out.path() / "out/after.json");
  EXPECT_NE(after.find("\"currentLine\": 13"), std::string::npos) << after;
  EXPECT_NE(after.find("\"errorStop\": false"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(run.out.path() / "out/error.png"));
  // No command asks for this file; it is written when the script ends.
  EXPECT_TRUE(std::filesystem::exists(run.out.path() / "out/final.json"));

  int width = 0;
  int height = 0;
  auto rgb = platform::readRgbPng((run.out.path() / "out/error.png").string(), width, height);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(((*rgb)[0]), 255);  // red at the top-left corner
  EXPECT_EQ(((*rgb)[1]), 0);
}

TEST(HeadlessScript, MalformedScriptsExitWithTwo) {
  for (const char* script : {"jump 3\n", "run many\n", "key Home\n", "click 1\n", "answer maybe\n", "shot ../x\n",
                             "state a/b\n", "wait -5\n"}) {
    // Fresh folders for each script, so a final state left by another cannot be mistaken for this
    // one's.
    ScriptRun run;
    run.game.writeScenario("start.txt", {"＃クリック待ち"});
    EXPECT_EQ(run.run(script), 2) << script;
    EXPECT_FALSE(std::filesystem::exists(run.out.path() / "out/final.json")) << script;
  }
}

TEST(HeadlessScript, MissingStartScenarioExitsWithOneAndStillWritesTheFinalState) {
  ScriptRun run;  // no start scenario at all
  ASSERT_EQ(run.run("run\nstate never\n"), 1);
  const std::string final = readFile(run.out.path() / "out/final.json");
  EXPECT_NE(final.find("startシナリオがありません"), std::string::npos) << final;
  // The failed start keeps the state command from writing its file, while the final state still
  // carries the report.
  EXPECT_FALSE(std::filesystem::exists(run.out.path() / "out/never.json"));
}

// A 640x480 bitmap: `left` on the left half, `right` on the right, black
// along the top 40 rows.
std::string halvesBmp(std::uint32_t left, std::uint32_t right) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(y < 40 ? 0x000000 : x < 320 ? left : right);
  return fixtures::writeBmp(fixtures::rgbBmp(640, 480, pixels));
}

// How many pixels of row `y` of a shot hold `rgb` (0xRRGGBB), each channel
// compared in the five bits a 16-bit frame keeps.
int pixelsInRow(const std::filesystem::path& png, int y, std::uint32_t rgb) {
  int width = 0;
  int height = 0;
  const auto shot = platform::readRgbPng(png.string(), width, height);
  if (!shot || width != 640 || height != 480) return -1;
  const std::array<int, 3> wanted = {static_cast<int>(rgb >> 19) & 31, static_cast<int>(rgb >> 11) & 31,
                                     static_cast<int>(rgb >> 3) & 31};
  int count = 0;
  for (int x = 0; x < width; ++x) {
    const std::size_t at = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
    const std::array<int, 3> pixel = {(*shot)[at] >> 3, (*shot)[at + 1] >> 3, (*shot)[at + 2] >> 3};
    if (pixel == wanted) ++count;
  }
  return count;
}

// The frame of "wait 1" after an input is the one the input changed, as the
// window shows it at once.
TEST(HeadlessScript, WaitOneAfterInputShowsTheChangedFrame) {
  const struct Case {
    const char* label;
    std::vector<std::string> scenario;
    std::vector<std::pair<std::string, std::string>> pictures;
    const char* input;
    int row;
    std::uint32_t colour;  // 0xRRGGBB
    int before;            // pixels of that colour in the row before the input
    int after;             // and after it
  } cases[] = {
      // The speech window's border goes with the windows.
      {"CtrlHidesTheWindows", {"＃セリフ", "見える", "", "＃クリック待ち"}, {}, "key Ctrl", 360, 0x6464FF, 600, 0},
      // The bar under the third option, below its text, across the window.
      {"HoverOverAChoiceDrawsTheBar",
       {"＃選択反転色黄緑", "＃選択", "一つ目", "二つ目", "三つ目", "", "＃1", "＃2", "＃3", "＃＃＃＃"},
       {},
       "move 110 253",
       261,
       0x80FF00,
       0,
       54},
      // The red area's highlight picture takes the place of the black screen.
      {"HoverOverABackScreenAreaShowsItsHighlight",
       {"＃選択裏画面", "map.bmp", "黄緑", "赤＃絵（hi.bmp）＃", "", "＃0", "＃1", "＃2", "＃＃＃＃"},
       {{"map.bmp", halvesBmp(0x64C81E, 0xFF0000)}, {"hi.bmp", halvesBmp(0x2040E0, 0x2040E0)}},
       "move 500 300",
       300,
       0x2040E0,
       0,
       640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptRun run;
    run.game.writeScenario("start.txt", c.scenario);
    for (const auto& [name, bytes] : c.pictures) run.game.writeBytes(name, bytes);
    ASSERT_EQ(run.run(std::string("answer ok\nanswer ok\nanswer no\nrun\nwait 1\nshot before\nstate before\n") +
                      c.input + "\nwait 1\nshot after\n"),
              0);
    const std::string before = readFile(run.out.path() / "out/before.json");
    ASSERT_NE(before.find("\"errors\": []"), std::string::npos) << before;
    EXPECT_EQ(pixelsInRow(run.out.path() / "out/before.png", c.row, c.colour), c.before);
    EXPECT_EQ(pixelsInRow(run.out.path() / "out/after.png", c.row, c.colour), c.after);
  }
}

}  // namespace
