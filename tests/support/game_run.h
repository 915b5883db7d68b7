// A headless game on a temporary folder, for scenario tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_session.h"
#include "support/game_folder.h"

namespace testing_support {

class GameRun {
 public:
  GameRun();

  GameFolder& folder() { return folder_; }
  app::HeadlessSession& session() { return *session_; }
  Engine& engine() { return session_->engine(); }
  platform::HeadlessPlatform& platform() { return session_->platform(); }

  // Runs start-up once; `answers` serve its message boxes in order. Returns
  // whether the game entered the main loop.
  bool start(std::vector<platform::MessageAnswer> answers, std::string_view commandLine = {});
  // Writes start.txt and starts a plain-mode game at 16-bit colour (the
  // about message, the notice, then "no" to 24-bit colour).
  bool startPlain(std::initializer_list<std::string_view> lines);
  bool startPlain(const std::vector<std::string>& lines);
  // startPlain, then runs until the game waits.
  void play(std::initializer_list<std::string_view> lines);
  void play(const std::vector<std::string>& lines);

  // The Shift_JIS-decoded message and detail of every error screen shown.
  std::vector<std::pair<std::string, std::string>> errors();

  // Every report so far as one text: the detail alone for "シナリオ上のミスです。"
  // (so a plain text line works as a marker), else "message / detail".
  std::vector<std::string> reports();
  // Runs, dismissing each error screen with a click, until `count` reports
  // in all have been made or the game waits for something else.
  std::vector<std::string> runThroughReports(std::size_t count);

 private:
  GameFolder folder_;
  std::unique_ptr<app::HeadlessSession> session_;
};

}  // namespace testing_support
