// Headless games for scenario tests.
#include "support/game_run.h"

#include "core/cp932.h"

namespace testing_support {

bool GameRun::start(std::vector<platform::MessageAnswer> answers, std::string_view commandLine) {
  EngineOptions options;
  options.gameFolder = folder_.path();
  session_ = std::make_unique<app::HeadlessSession>(std::move(options));
  for (platform::MessageAnswer answer : answers) session_->answer(answer);
  return session_->start(commandLine);
}

bool GameRun::startPlain(std::initializer_list<std::string_view> lines) {
  folder_.writeScenario("start.txt", lines);
  using platform::MessageAnswer;
  return start({MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::No});
}

std::vector<std::pair<std::string, std::string>> GameRun::errors() {
  std::vector<std::pair<std::string, std::string>> decoded;
  for (const script::ReportedError& error : engine().errorReports.shown)
    decoded.emplace_back(core::shiftJisToUtf8(error.message), core::shiftJisToUtf8(error.detail));
  return decoded;
}

}  // namespace testing_support
