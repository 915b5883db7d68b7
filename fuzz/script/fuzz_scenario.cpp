// Fuzzes scenario loading and the dispatcher: arbitrary bytes are split into
// lines (plain and unscrambled), normalised, balance-checked and every line
// is dispatched in a headless game, with the wait flags cleared in between.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "app/headless_session.h"
#include "commands/script/scenario_loader.h"
#include "script/labels.h"
#include "script/scenario_text.h"
#include "shell/tick_driver.h"

namespace {

class FuzzGame {
 public:
  FuzzGame() : folder_(std::filesystem::temp_directory_path() / "monogatari-fuzz-scenario") {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "start.st1") << "";
  }

  app::HeadlessSession& session() {
    // "＃終了" ends a game: start a fresh one for the next input.
    if (!session_ || session_->ended()) {
      EngineOptions options;
      options.gameFolder = folder_;
      session_ = std::make_unique<app::HeadlessSession>(std::move(options));
      session_->start();
    }
    return *session_;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<app::HeadlessSession> session_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzGame game;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::uint8_t> key =
      size > 0 && (data[0] & 1) ? std::optional<std::uint8_t>(data[0]) : std::nullopt;

  Engine& engine = game.session().engine();
  script::splitScenarioText(bytes, key, engine.store);
  script::normaliseMarkers(engine.store);
  script::indexLabels(engine.store);
  script::runBalanceCheck(engine);
  for (int line = 0; line < engine.store.lineCount && !engine.shell.shutDown; ++line) {
    engine.currentLine = line;
    engine.wait = {};
    // The typewriter's pause would keep text lines from their handler.
    engine.typewriter.typingPaused = false;
    engine.dispatcher.dispatch(engine);
    shell::actOnRequests(engine);
  }
  engine.errorReports = {};
  return 0;
}
