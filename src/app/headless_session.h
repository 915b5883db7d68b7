// A game run on the headless backend, driven step by step: by the --headless
// script of the executable and by the scenario tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "commands/engine.h"
#include "platform/codecs/library_codecs.h"
#include "platform/headless/headless_platform.h"
#include "shell/startup.h"

namespace app {

class HeadlessSession {
 public:
  explicit HeadlessSession(EngineOptions options);

  platform::HeadlessPlatform& platform() { return platform_; }
  platform::Codecs& codecs() { return codecs_; }
  Engine& engine() { return *engine_; }

  // Runs start-up; message boxes take the queued answers. True when the game
  // entered the main loop.
  bool start(std::string_view commandLine = {});
  shell::StartupResult::Outcome startOutcome() const { return startOutcome_; }
  // The game has ended (or never started).
  bool ended() const { return !running_ || engine_->shell.quit; }

  // Passes until a wait flag holds the scenario, the error screen is up or a
  // movie plays, at most `maxPasses`; queued input is always taken first.
  void run(long long maxPasses = 1'000'000);
  // Moves the virtual clock one millisecond at a time; after each, the queued
  // input is taken, then at least one tick runs.
  void wait(std::uint32_t milliseconds);

  void move(int x, int y);
  void click(int x, int y);
  void rightClick(int x, int y);
  // A press and its release.
  void key(platform::Key key);
  // The key held down while the clock moves `milliseconds`, then released;
  // the release is taken before this returns.
  void hold(platform::Key key, std::uint32_t milliseconds);
  // Notches of the mouse wheel, positive up.
  void wheel(int notches);
  // Text into the open text input, then Enter. False when none is open.
  bool type(const std::string& utf8Text);
  void answer(platform::MessageAnswer answer) { platform_.queueAnswer(answer); }

  // Ends the game the way closing the window does.
  void shutDown();

  std::string stateJson() const;
  // The last presented frame (black before the first) as a 640x480 PNG.
  bool writeShot(const std::filesystem::path& path) const;

 private:
  bool runPass();
  bool held() const;

  platform::HeadlessPlatform platform_;
  platform::LibraryCodecs codecs_{platform::ffmpeg::MovieClock::Virtual};
  std::unique_ptr<Engine> engine_;
  bool running_ = false;
  shell::StartupResult::Outcome startOutcome_ = shell::StartupResult::Outcome::Stop;
};

// Runs a headless script (see docs/headless.md) against the game folder of
// `options` and writes its outputs to `outDir`. Returns the process exit
// code: 0, 1 when the game folder holds no start scenario, or 2 for a
// malformed script.
int runHeadlessScript(const std::filesystem::path& scriptPath, const std::filesystem::path& outDir,
                      EngineOptions options);

}  // namespace app
