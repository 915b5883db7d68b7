// A headless game on a temporary folder, for scenario tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_session.h"
#include "support/game_folder.h"

namespace testing_support {

// An error screen as the player read it (UTF-8).
struct ShownError {
  std::string message;
  std::string detail;
  bool operator==(const ShownError&) const = default;
};

inline void PrintTo(const ShownError& error, std::ostream* out) {
  *out << "{\"" << error.message << "\", \"" << error.detail << "\"}";
}

// The answers of a plain-mode start at 16-bit colour: the about message,
// the notice, then "no" to 24-bit colour.
inline const std::vector<platform::MessageAnswer> kPlainStartAnswers = {
    platform::MessageAnswer::Ok, platform::MessageAnswer::Ok, platform::MessageAnswer::No};

// A headless session on `options`, started with kPlainStartAnswers and run
// until its scenario waits.
std::unique_ptr<app::HeadlessSession> playPlainSession(EngineOptions options);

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

  // Every error screen shown so far.
  std::vector<ShownError> errors();

  // Every report so far as one text: the detail alone for "シナリオ上のミスです。"
  // (so a plain text line works as a marker), else "message / detail".
  std::vector<std::string> reports();
  // Runs, dismissing each error screen with a click, until `count` reports
  // in all have been made or the game waits for something else.
  std::vector<std::string> runThroughReports(std::size_t count);
  // Runs until the scenario waits for something other than the error
  // screen; every error screen on the way is clicked away.
  void runPastErrors(int maxScreens = 50);

  // The value of a numeric variable (-999999 when it is not declared) and of
  // a string variable ("<undeclared>"), by UTF-8 name.
  int variable(std::string_view utf8Name);
  std::string stringValue(std::string_view utf8Name);

 private:
  GameFolder folder_;
  std::unique_ptr<app::HeadlessSession> session_;
};

}  // namespace testing_support
