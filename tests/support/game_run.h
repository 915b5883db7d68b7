// A headless game on a temporary folder, for scenario tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "app/headless_session.h"
#include "support/game_folder.h"

namespace testing_support {

class GameRun {
 public:
  GameRun() = default;

  GameFolder& folder() { return folder_; }
  app::HeadlessSession& session() { return *session_; }
  Engine& engine() { return session_->engine(); }
  platform::HeadlessPlatform& platform() { return session_->platform(); }

  // A new session on the folder; `answers` serve start-up's message boxes in
  // order. Returns whether the game entered the main loop.
  bool start(std::vector<platform::MessageAnswer> answers, std::string_view commandLine = {});
  // Writes start.txt and starts a plain-mode game at 16-bit colour (the
  // about message, the notice, then "no" to 24-bit colour).
  bool startPlain(std::initializer_list<std::string_view> lines);

  // The Shift_JIS-decoded message and detail of every error screen shown.
  std::vector<std::pair<std::string, std::string>> errors();

 private:
  GameFolder folder_;
  std::unique_ptr<app::HeadlessSession> session_;
};

}  // namespace testing_support
