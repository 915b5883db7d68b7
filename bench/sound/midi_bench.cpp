// Real time the headless engine takes for one second of virtual time while
// MIDI music plays: a game that only waits, a long tune of many short notes,
// and a looping tune of many events that takes no time. Each is printed as
// a share of real time (1.0: as slow as the music itself).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "commands/engine.h"
#include "ratio_reporter.h"
#include "sound/sound_fixtures.h"
#include "support/game_run.h"

namespace {

constexpr std::uint32_t kVirtualMilliseconds = 1000;

// The game with `lines` waiting, then the measured second of its clock.
void playFor(benchmark::State& state, const std::vector<std::string>& lines, const std::string& midi) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<testing_support::GameRun>();
    if (!midi.empty()) game->folder().writeBytes("music.mid", midi);
    game->play(lines);
    state.ResumeTiming();
    game->session().wait(kVirtualMilliseconds);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}

void waitingOnly(benchmark::State& state) { playFor(state, {"＃時間待ち", "100000"}, {}); }

// 20,000 notes of a tick each (1.04 ms at 120 beats a minute).
void longTuneOfShortNotes(benchmark::State& state) {
  static const std::string tune = [] {
    std::vector<int> notes;
    for (int index = 0; index < 20000; ++index) notes.push_back(48 + index % 24);
    return testing_support::midiTune(notes, 2);
  }();
  playFor(state, {"＃ＭＩＤＩ", "music.mid", "＃時間待ち", "100000"}, tune);
}

// 50,000 events within half a millisecond, looping.
void loopingTuneWithoutLength(benchmark::State& state) {
  static const std::string burst = testing_support::midiBurst(25000);
  playFor(state, {"＃ＭＩＤＩループ", "music.mid", "＃時間待ち", "100000"}, burst);
}

BENCHMARK(waitingOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(longTuneOfShortNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(loopingTuneWithoutLength)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!testing_support::defaultSoundFontPresent()) {
    std::printf("no General MIDI SoundFont installed\n");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const auto& [name, seconds] : reporter.seconds)
    std::printf("%-26s %6.3f of real time\n", name.c_str(), seconds * 1000.0 / kVirtualMilliseconds);
  return 0;
}
