// Wall time of `monogatari pack` on a plain game of 2000 small files in ten
// folders, against `cp -r` of the same folder; both run as programs, each
// into a new folder. Printed as the ratio of their medians over interleaved
// repetitions, with its target.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 200;
constexpr double kTargetRatio = 2.0;

// The game, made once: a start scenario and sound files of 100 to 299 bytes.
const fs::path& gameFolder() {
  static const fs::path folder = [] {
    const fs::path root = fs::temp_directory_path() / ("monogatari-pack-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "game");
    std::ofstream(root / "game" / "start.txt", std::ios::binary) << "// start\r\n";
    for (int folderIndex = 0; folderIndex < kFolders; ++folderIndex) {
      const fs::path sub = root / "game" / ("d" + std::to_string(folderIndex));
      fs::create_directory(sub);
      for (int fileIndex = 0; fileIndex < kFilesPerFolder; ++fileIndex) {
        std::string bytes(static_cast<std::size_t>(100 + fileIndex), '\0');
        for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at * 31 + fileIndex);
        std::ofstream(sub / ("f" + std::to_string(fileIndex) + ".wav"), std::ios::binary) << bytes;
      }
    }
    return root / "game";
  }();
  return folder;
}

// Runs `command` into a new folder beside the game. The folder of the run
// before is removed and everything is flushed to the disk untimed, so that
// the flush of the pack does not pay for earlier writes.
void runInto(benchmark::State& state, const std::string& command) {
  const fs::path destination = gameFolder().parent_path() / "out";
  const std::string line = command + " '" + gameFolder().string() + "' '" + destination.string() + "' 2>/dev/null";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(destination);
    ::sync();
    state.ResumeTiming();
    if (std::system(line.c_str()) != 0) state.SkipWithError("the command failed");
  }
  fs::remove_all(destination);
}

void packCommand(benchmark::State& state) { runInto(state, std::string("'") + MONOGATARI_PROGRAM + "' pack"); }
void copyCommand(benchmark::State& state) { runInto(state, "cp -r"); }

BENCHMARK(packCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(copyCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> defaults{"--benchmark_enable_random_interleaving=true",
                                    "--benchmark_report_aggregates_only=true"};
  bench_support::RatioReporter reporter;
  bench_support::runBenchmarks(argc, argv, defaults, reporter);
  fs::remove_all(gameFolder().parent_path());
  const double pack = reporter.seconds["packCommand/iterations:1/repeats:7/real_time_median"];
  const double copy = reporter.seconds["copyCommand/iterations:1/repeats:7/real_time_median"];
  std::printf("\npack of %d files: %.1f ms, cp -r: %.1f ms, %.2fx cp -r (target %.1fx)\n", kFolders * kFilesPerFolder,
              pack * 1000, copy * 1000, copy > 0 ? pack / copy : 0.0, kTargetRatio);
  return 0;
}
