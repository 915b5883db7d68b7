// The processor time of the headless runtime, as a program, against the
// libraries' own programs doing the same work:
//   - 60 s of the demo's MIDI music looping in a game that only waits,
//     against fluidsynth -F rendering the same file with the same SoundFont
//     (the file given as often as it takes to last a minute, its time then
//     taken for exactly 60 s of sound);
//   - a 60 s 640x480 MPEG-1 movie with MP2 sound played to its end, against
//     ffmpeg -threads 1 decoding it into nothing.
// Both sides count their start (fonts, the SoundFont). fluidsynth runs with
// OpenMP held to one thread, as the runtime holds it. Printed as the ratios
// of the medians over interleaved repetitions, with their targets and the
// machine's load.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kMusicMilliseconds = 60'000;
constexpr int kMovieSeconds = 60;
constexpr int kMoviePicturesPerSecond = 30;
// Copies of the demo's tune (5.1 s to its last event, 7.7 s with the last
// notes dying away) that fluidsynth plays one after another for over 60 s.
constexpr int kTuneCopies = 11;
constexpr double kMidiTargetRatio = 1.2;
constexpr double kMovieTargetRatio = 1.3;
// Shift JIS scenario lines.
constexpr const char* kLoopMidiCommand = "\x81\x94\x82\x6c\x82\x68\x82\x63\x82\x68\x83\x8b\x81\x5b\x83\x76";
constexpr const char* kWaitCommand = "\x81\x94\x8e\x9e\x8a\xd4\x91\xd2\x82\xbf";
constexpr const char* kMovieCommand = "\x81\x94\x83\x80\x81\x5b\x83\x72\x81\x5b";
// The answers to start-up's three message boxes (about, notice, colour).
constexpr const char* kStartAnswers = "answer ok\nanswer ok\nanswer no\nrun\n";

const fs::path& workFolder() {
  static const fs::path folder = [] {
    const fs::path root = fs::temp_directory_path() / ("monogatari-media-bench-" + std::to_string(::getpid()));
    fs::create_directories(root);
    return root;
  }();
  return folder;
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A game whose scenario is `lines`, with `files` beside it, and the headless
// script that answers start-up's questions, waits `milliseconds` and dumps
// the state; the command that plays it.
std::string headlessRun(const std::string& name, const std::string& lines, const fs::path& file, int milliseconds) {
  const fs::path game = workFolder() / name;
  fs::create_directories(game);
  writeFile(game / "start.txt", lines);
  fs::copy_file(file, game / file.filename(), fs::copy_options::overwrite_existing);
  const fs::path script = workFolder() / (name + ".script");
  writeFile(script, std::string(kStartAnswers) + "wait " + std::to_string(milliseconds) + "\nstate end\n");
  return std::string(MONOGATARI_PROGRAM) + " --soundfont " + kSoundFont + " --headless --script " + quoted(script) +
         " --out " + quoted(workFolder() / (name + "-out")) + " " + quoted(game) + " >/dev/null 2>&1";
}

// The processor time of the programs `command` ran, in seconds.
double childProcessorSeconds(benchmark::State& state, const std::string& command) {
  rusage before{};
  ::getrusage(RUSAGE_CHILDREN, &before);
  if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
  rusage after{};
  ::getrusage(RUSAGE_CHILDREN, &after);
  const auto seconds = [](const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };
  return seconds(after) - seconds(before);
}

// The state dump of the run `name` holds `field` with at least `least`, or
// the figure means nothing.
void checkDump(benchmark::State& state, const std::string& name, const std::string& field, long least) {
  const std::string dump = readFile(workFolder() / (name + "-out") / "end.json");
  const std::size_t at = dump.find("\"" + field + "\":");
  const long value = at == std::string::npos ? -1 : std::atol(dump.c_str() + dump.find(':', at) + 1);
  if (value < least) state.SkipWithError(("the run's " + field + " is short: " + std::to_string(value)).c_str());
}

void runtimeMidi(benchmark::State& state) {
  const std::string lines = std::string(kLoopMidiCommand) + "\r\nbgm.mid\r\n" + kWaitCommand + "\r\n100000\r\n";
  const std::string command = headlessRun("midi", lines, MEDIA_BENCH_MIDI, kMusicMilliseconds);
  for (auto _ : state) {
    state.SetIterationTime(childProcessorSeconds(state, command));
    const std::string dump = readFile(workFolder() / "midi-out" / "end.json");
    if (dump.find("\"midiPlaying\": true") == std::string::npos) state.SkipWithError("the music is not playing");
  }
}

void fluidsynthMidi(benchmark::State& state) {
  const fs::path rendered = workFolder() / "fluidsynth.raw";
  std::string command = std::string("OMP_NUM_THREADS=1 ") + FLUIDSYNTH_PROGRAM + " -ni -q -r 44100 -T raw -F " +
                        quoted(rendered) + " " + kSoundFont;
  for (int copy = 0; copy < kTuneCopies; ++copy) command += std::string(" ") + MEDIA_BENCH_MIDI;
  command += " >/dev/null 2>&1";
  for (auto _ : state) {
    const double seconds = childProcessorSeconds(state, command);
    // 16-bit stereo at 44.1 kHz.
    const double renderedSeconds = static_cast<double>(fs::file_size(rendered)) / (44100.0 * 4);
    if (renderedSeconds * 1000 < kMusicMilliseconds) state.SkipWithError("fluidsynth rendered less than a minute");
    state.SetIterationTime(seconds * kMusicMilliseconds / 1000.0 / renderedSeconds);
  }
}

void runtimeMovie(benchmark::State& state) {
  const std::string lines = std::string(kMovieCommand) + "\r\n" + fs::path(MEDIA_BENCH_MOVIE).filename().string() +
                            "\r\n";
  const std::string command = headlessRun("movie", lines, MEDIA_BENCH_MOVIE, kMovieSeconds * 1000 + 500);
  for (auto _ : state) {
    state.SetIterationTime(childProcessorSeconds(state, command));
    checkDump(state, "movie", "presentedFrames", kMovieSeconds * kMoviePicturesPerSecond);
  }
}

void ffmpegMovie(benchmark::State& state) {
  const std::string command =
      std::string(FFMPEG_PROGRAM) + " -v error -threads 1 -i " + MEDIA_BENCH_MOVIE + " -f null - >/dev/null 2>&1";
  for (auto _ : state) state.SetIterationTime(childProcessorSeconds(state, command));
}

void registerBenchmark(const char* name, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, function)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(5);
}

// The ratio of the medians of `ours` and `peer`, printed against `target`.
void printRatio(const bench_support::RatioReporter& reporter, const char* what, const std::string& ours,
                const std::string& peer, double target) {
  const auto median = [&](const std::string& name) {
    const auto found = reporter.seconds.find(name + "/iterations:1/repeats:5/manual_time_median");
    return found == reporter.seconds.end() ? 0.0 : found->second;
  };
  const double oursSeconds = median(ours);
  const double peerSeconds = median(peer);
  std::printf("%s: %.0f ms processor, %s %.0f ms, %.2fx (target %.1fx)\n", what, oursSeconds * 1000, peer.c_str(),
              peerSeconds * 1000, peerSeconds > 0 ? oursSeconds / peerSeconds : 0.0, target);
}

}  // namespace

int main(int argc, char** argv) {
  const bool soundFont = fs::exists(kSoundFont);
  if (soundFont) {
    registerBenchmark("runtimeMidi", runtimeMidi);
    registerBenchmark("fluidsynthMidi", fluidsynthMidi);
  } else {
    std::printf("no General MIDI SoundFont at %s: MIDI is not measured\n", kSoundFont);
  }
  registerBenchmark("runtimeMovie", runtimeMovie);
  registerBenchmark("ffmpegMovie", ffmpegMovie);
  std::vector<std::string> defaults{"--benchmark_report_aggregates_only=true",
                                    "--benchmark_enable_random_interleaving=true"};
  bench_support::RatioReporter reporter;
  bench_support::runBenchmarks(argc, argv, defaults, reporter);
  std::printf("\n");
  if (soundFont)
    printRatio(reporter, "60 s of the demo's MIDI music headless", "runtimeMidi", "fluidsynthMidi", kMidiTargetRatio);
  printRatio(reporter, "a 60 s 640x480 MPEG-1 movie headless", "runtimeMovie", "ffmpegMovie", kMovieTargetRatio);
  fs::remove_all(workFolder());
  return 0;
}
