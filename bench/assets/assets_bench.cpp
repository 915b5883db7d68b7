// Start-up of a packed game whose "start.st1" is 100 MB of random bytes,
// against the start-up of a packed game with a small scenario: the huge file
// is refused from a bounded prefix, so both take about as long, and the
// bytes read stay within a few megabytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/headless_session.h"
#include "assets/file_reader.h"
#include "assets/scrambling.h"
#include "core/cp932.h"
#include "ratio_reporter.h"

namespace {

// Times the construction and start of a headless session on two temporary game folders that differ
// only in the contents of their start.st1. Both benchmarks go through startUp, which hands the
// session a CountedCalls so that the bytes delivered can be averaged per iteration. The folders
// are function-local statics that main creates before any benchmark runs, and they are deleted at
// normal process exit. RatioReporter keeps each run's seconds, from which main prints the final
// ratio.
constexpr std::size_t kHugeBytes = 100'000'000;

// The host's reads, counted.
class CountedCalls final : public assets::FileCalls {
 public:
  // Mutable because read() is const in the interface, and startUp holds the object as const.
  mutable std::size_t bytesRead = 0;
  int openForReading(const std::filesystem::path& path) const override {
    return assets::hostFileCalls().openForReading(path);
  }
  std::optional<assets::FileFacts> describe(int descriptor) const override {
    return assets::hostFileCalls().describe(descriptor);
  }
  bool makeBlocking(int descriptor) const override { return assets::hostFileCalls().makeBlocking(descriptor); }
  assets::ChunkRead read(int descriptor, std::span<char> buffer) const override {
    const assets::ChunkRead chunk = assets::hostFileCalls().read(descriptor, buffer);
    bytesRead += chunk.count;
    return chunk;
  }
  void close(int descriptor) const override { assets::hostFileCalls().close(descriptor); }
};

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& startScenario) {
    path_ = std::filesystem::temp_directory_path() / ("monogatari-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(path_);
    // Binary mode keeps the bytes exact where text mode would translate line ends. The temporary
    // stream closes at the end of the statement, so the file is complete when the constructor
    // returns.
    std::ofstream(path_ / "start.st1", std::ios::binary) << startScenario;
  }
  ~BenchFolder() {
    std::error_code error;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const BenchFolder& smallGame() {
  static const BenchFolder folder([] {
    std::string text = core::sjis("＃クリック待ち") + "\r\n";
    assets::byteScramble(text, assets::kDefaultByteKey);
    return text;
  }());
  return folder;
}

const BenchFolder& hugeGame() {
  static const BenchFolder folder([] {
    std::string bytes(kHugeBytes, '\0');
    // A fixed seed gives the same bytes on every run, so timings stay comparable.
    std::mt19937 random(11);
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
  }());
  return folder;
}

void startUp(benchmark::State& state, const BenchFolder& folder) {
  // Declared outside the loop so that it outlives each session and adds up over the iterations.
  const CountedCalls counted;
  for (auto _ : state) {
    EngineOptions options;
    options.gameFolder = folder.path();
    app::HeadlessSession session(std::move(options));
    // Must come before start(), or the reads made there would bypass the counter.
    session.engine().assets.gameFolder.setFileCalls(counted);
    session.start();
  }
  // A total of 20,971,520 bytes over 10 iterations shows as 2 MiB.
  state.counters["MiB read"] =
      static_cast<double>(counted.bytesRead) / static_cast<double>(state.iterations()) / (1024.0 * 1024.0);
}

void startupSmallScenario(benchmark::State& state) { startUp(state, smallGame()); }
void startupHugeRandomScenario(benchmark::State& state) { startUp(state, hugeGame()); }

BENCHMARK(startupSmallScenario)->Unit(benchmark::kMillisecond);
BENCHMARK(startupHugeRandomScenario)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Made before the clock runs.
  hugeGame();
  smallGame();
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& seconds = reporter.seconds;
  // A benchmark filter can leave either run out, and at() would then throw.
  if (seconds.count("startupHugeRandomScenario") && seconds.count("startupSmallScenario")) {
    std::printf("\nstartupHugeRandomScenario %8.3f s (target 1 s), %6.2f x the small scenario\n",
                seconds.at("startupHugeRandomScenario"),
                seconds.at("startupHugeRandomScenario") / seconds.at("startupSmallScenario"));
  }
  return 0;
}
