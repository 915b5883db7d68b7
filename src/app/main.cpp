// The executable: plays a game in a window, runs the sweep, or runs a game
// headless from a script.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "engine.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace {

constexpr const char* kUsage =
    "usage: monogatari [GAME_DIR]                          play a game (default: the program's folder)\n"
    "       monogatari /sweep PID                          remove a finished game's temporary files\n"
    "       monogatari --headless --script FILE [--out DIR] GAME_DIR\n";

std::filesystem::path programFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

struct HeadlessArguments {
  std::filesystem::path script;
  std::filesystem::path out = ".";
  std::filesystem::path game;
};

bool parseHeadless(const std::vector<std::string>& args, HeadlessArguments& parsed) {
  bool haveGame = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--script" && i + 1 < args.size()) {
      parsed.script = args[++i];
    } else if (args[i] == "--out" && i + 1 < args.size()) {
      parsed.out = args[++i];
    } else if (!haveGame && !args[i].starts_with("--")) {
      parsed.game = args[i];
      haveGame = true;
    } else {
      return false;
    }
  }
  return haveGame && !parsed.script.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!args.empty() && args[0] == "--headless") {
    HeadlessArguments parsed;
    if (!parseHeadless(args, parsed)) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    return app::runHeadlessScript(parsed.script, parsed.out, parsed.game);
  }

  // The original took one command-line text; the sweep test reads it so.
  std::string commandLine;
  for (const std::string& arg : args) commandLine += (commandLine.empty() ? "" : " ") + arg;
  const bool sweep = commandLine.size() >= 7 && strncasecmp(commandLine.c_str(), "/sweep ", 7) == 0;

  EngineOptions options;
  options.gameFolder = std::filesystem::absolute(args.empty() || sweep ? programFolder() : std::filesystem::path(args[0]));
  platform::SdlPlatform sdl;
  Engine engine(sdl, std::move(options));
  shell::StartupResult started = shell::startUp(engine, commandLine);
  if (started.outcome != shell::StartupResult::Outcome::Run) return 0;
  return shell::runMainLoop(engine);
}
