// A game whose start scenario is given at construction and which plays in a
// window (so text input is allowed and no colour question is asked).
#pragma once

#include <initializer_list>
#include <string_view>

#include "support/game_run.h"

namespace testing_support {

class ScenarioRun : public GameRun {
 public:
  explicit ScenarioRun(std::initializer_list<std::string_view> startLines) {
    folder().writeScenario("start.txt", startLines);
  }

  bool start() {
    engine().settings.windowMode = session::WindowMode::Windowed;
    return GameRun::start({});
  }
};

}  // namespace testing_support
