// The --headless script: its commands, outputs and malformed scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/headless_session.h"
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

}  // namespace
