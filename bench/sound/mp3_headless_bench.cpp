// A headless game that plays a minute of MP3 music on its virtual clock:
// the wall time of that minute against the processor time of the whole
// program (every thread), as the ratio of their medians over repetitions,
// with its target. Near 1 when nothing waits on a timer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ratio_reporter.h"
#include "support/game_run.h"

namespace {

constexpr std::uint32_t kVirtualMilliseconds = 60'000;
constexpr double kTargetRatio = 1.5;

void minuteOfMp3Music(benchmark::State& state) {
  std::ifstream file(MP3_BENCH_STREAM, std::ios::binary);
  const std::string music((std::istreambuf_iterator<char>(file)), {});
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<testing_support::GameRun>();
    game->folder().writeBytes("bgm.mp3", music);
    game->play({"＃ＭＰ３", "bgm.mp3", "＃時間待ち", "100000"});
    state.ResumeTiming();
    game->session().wait(kVirtualMilliseconds);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(minuteOfMp3Music)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> defaults{"--benchmark_report_aggregates_only=true"};
  bench_support::RatioReporter reporter;
  bench_support::runBenchmarks(argc, argv, defaults, reporter);
  const std::string name = "minuteOfMp3Music/iterations:1/repeats:5/process_time/real_time_median";
  const double wall = reporter.seconds[name];
  const double cpu = reporter.cpuSeconds[name];
  std::printf("\n60 s of MP3 music headless: %.0f ms wall, %.0f ms processor, %.2fx (target %.1fx)\n", wall * 1000,
              cpu * 1000, cpu > 0 ? wall / cpu : 0.0, kTargetRatio);
  return 0;
}
