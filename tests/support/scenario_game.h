// A headless game over a temporary game folder, for scenario tests: write
// the scenarios, start, feed input, and read the reports as a trace.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_session.h"
#include "support/game_folder.h"

namespace testing_support {

class ScenarioGame {
 public:
  ScenarioGame();

  GameFolder& folder() { return folder_; }
  app::HeadlessSession& session() { return session_; }
  Engine& engine() { return session_.engine(); }

  // Writes start.txt, starts the game in plain mode and runs until it waits.
  void start(std::initializer_list<std::string_view> startLines);
  void start(const std::vector<std::string>& startLines);

  // Every report so far, in UTF-8: the detail alone for "シナリオ上のミスです。"
  // (so a plain text line works as a marker), else "message / detail".
  std::vector<std::string> reports();

  // Runs, dismissing each error screen with a click, until `count` reports
  // in all have been made or the game waits for something else.
  std::vector<std::string> runThroughReports(std::size_t count);

 private:
  GameFolder folder_;
  app::HeadlessSession session_;
};

}  // namespace testing_support
