// A headless game whose start scenario a test writes: runs it, dismisses
// error screens and reads variables back by their UTF-8 names.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/headless_session.h"
#include "core/cp932.h"
#include "support/game_folder.h"

namespace testing_support {

struct ShownError {
  std::string message;  // UTF-8
  std::string detail;   // UTF-8
  bool operator==(const ShownError&) const = default;
};

inline void PrintTo(const ShownError& error, std::ostream* out) {
  *out << "{\"" << error.message << "\", \"" << error.detail << "\"}";
}

class ScenarioRun {
 public:
  // The lines become "start.txt"; the game plays in a window.
  explicit ScenarioRun(std::initializer_list<std::string_view> startLines) : session_(options(folder_)) {
    folder_.writeScenario("start.txt", startLines);
  }

  GameFolder& folder() { return folder_; }
  app::HeadlessSession& session() { return session_; }
  Engine& engine() { return session_.engine(); }

  bool start() {
    engine().settings.windowMode = shell::WindowMode::Windowed;
    return session_.start();
  }

  // Runs until the scenario waits for something other than the error
  // screen; every error screen on the way is clicked away.
  void runPastErrors(int maxScreens = 50) {
    for (int screen = 0; screen < maxScreens; ++screen) {
      session_.run();
      if (!engine().wait.errorStop) return;
      session_.click(0, 0);
    }
  }

  std::vector<ShownError> errors() {
    std::vector<ShownError> shown;
    for (const auto& error : engine().errorReports.shown)
      shown.push_back({core::shiftJisToUtf8(error.message), core::shiftJisToUtf8(error.detail)});
    return shown;
  }

  // The value of a numeric variable, or -999999 when it is not declared.
  int variable(std::string_view utf8Name) {
    const int index = vars::findNumericVariable(engine().variables, core::sjis(utf8Name));
    return index < 0 ? -999999 : engine().variables.values[static_cast<std::size_t>(index)];
  }
  std::string stringValue(std::string_view utf8Name) {
    const int index = vars::findStringVariable(engine().strings, core::sjis(utf8Name));
    return index < 0 ? "<undeclared>" : core::shiftJisToUtf8(engine().strings.values[static_cast<std::size_t>(index)].view());
  }

 private:
  static EngineOptions options(const GameFolder& folder) {
    EngineOptions engineOptions;
    engineOptions.gameFolder = folder.path();
    return engineOptions;
  }

  GameFolder folder_;
  app::HeadlessSession session_;
};

}  // namespace testing_support
