// Frame composition (also during a cross-fade and a wipe), blend and shade
// against a full-frame memcpy, and the JPEG load against a bare libjpeg
// decode of the same file, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "app/headless_session.h"
#include "commands/graphics/game_pictures.h"
#include "core/cp932.h"
#include "graphics/pixel_operations.h"
#include "graphics/transitions.h"
#include "jpeg_writer.h"
#include "ratio_reporter.h"
#include "shell/frame.h"

namespace {

// "--depth 24" starts the game in 24-bit colour; it runs in 16 bits
// otherwise. scripts/bench runs both.
bool fullColour = false;

// A started headless game in a temporary folder holding the bench picture.
class BenchGame {
 public:
  BenchGame() {
    folder_ = std::filesystem::temp_directory_path() / ("monogatari-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "start.txt", std::ios::binary) << core::sjis("＃クリック待ち") << "\r\n";
    writeJpeg();
    EngineOptions options;
    options.gameFolder = folder_;
    session_ = std::make_unique<app::HeadlessSession>(std::move(options));
    // The about message, the notice, then the question of 24-bit colour.
    session_->answer(platform::MessageAnswer::No);
    session_->answer(platform::MessageAnswer::No);
    session_->answer(fullColour ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
    session_->start();
    fillLayers();
  }
  ~BenchGame() {
    session_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  Engine& engine() { return session_->engine(); }
  std::filesystem::path jpegPath() const { return folder_ / "photo.jpg"; }

 private:
  // A smooth picture with some noise, like a photograph, at 640x480.
  void writeJpeg() {
    std::vector<std::uint8_t> samples;
    std::mt19937 random(7);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int noise = static_cast<int>(random() % 24);
        samples.push_back(static_cast<std::uint8_t>((x * 200 / 640 + noise) & 0xFF));
        samples.push_back(static_cast<std::uint8_t>((y * 200 / 480 + noise) & 0xFF));
        samples.push_back(static_cast<std::uint8_t>(((x + y) * 100 / 1120 + 80 + noise) & 0xFF));
      }
    const auto bytes = fixtures::encodeJpeg(640, 480, fixtures::JpegColours::Rgb, samples, 85);
    std::ofstream(jpegPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Every picture layer shown, each surface half picture and half mask colour.
  void fillLayers() {
    Engine& game = engine();
    graphics::DisplayContext& display = game.display;
    for (graphics::WorkSurface surface :
         {graphics::WorkSurface::Background, graphics::WorkSurface::Character, graphics::WorkSurface::Foreground,
          graphics::WorkSurface::Front, graphics::WorkSurface::PartPicture1, graphics::WorkSurface::PartPicture2,
          graphics::WorkSurface::PartCharacter1, graphics::WorkSurface::PartCharacter2}) {
      graphics::Surface& target = display.surface(surface);
      graphics::fillRect(target, 0, 0, target.width(), target.height(), 255, 255, 255);
      for (int y = 0; y < target.height(); y += 2)
        graphics::fillRect(target, (y * 3) % 320, y, 320, 1, y % 256, 90, 200);
    }
    graphics::LayerState& layers = game.layers;
    for (graphics::LayerId layer :
         {graphics::LayerId::Background, graphics::LayerId::PartPicture1, graphics::LayerId::PartPicture2,
          graphics::LayerId::Character, graphics::LayerId::PartCharacter1, graphics::LayerId::PartCharacter2,
          graphics::LayerId::Foreground, graphics::LayerId::Front})
      layers.setShown(layer, true);
    layers.characterGroup = {true, 50};
  }

  std::filesystem::path folder_;
  std::unique_ptr<app::HeadlessSession> session_;
};

BenchGame& game() {
  static BenchGame instance;
  return instance;
}

void frameMemcpy(benchmark::State& state) {
  graphics::Surface& back = game().engine().display.backSurface;
  const graphics::Surface& source = game().engine().display.surface(graphics::WorkSurface::Background);
  const std::size_t bytes = static_cast<std::size_t>(back.pitch()) * static_cast<std::size_t>(back.height());
  for (auto _ : state) {
    std::memcpy(back.row(0), source.row(0), bytes);
    benchmark::ClobberMemory();
  }
}

void composeFullStack(benchmark::State& state) {
  for (auto _ : state) shell::composeFrame(game().engine(), shell::Present::No);
}

// The scene of a transition: every layer shown, none semi-transparent, a new
// background and a new character pending; the state is put back afterwards.
class TransitionScene {
 public:
  explicit TransitionScene(Engine& engine) : engine_(engine), characterGroup_(engine.layers.characterGroup) {
    engine.layers.characterGroup = {};
    graphics::Bitmap picture{640, 480, std::vector<std::uint32_t>(640 * 480)};
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        picture.pixels[static_cast<std::size_t>(y * 640 + x)] = x < 320 ? 0xFFFFFF : (x * 0x10101u) ^ (y << 8);
    const std::uint32_t mask = graphics::maskPixel(engine.display.pixelFormat, engine.layers);
    for (graphics::TransitionLayer layer :
         {graphics::TransitionLayer::Background, graphics::TransitionLayer::Character})
      engine.transitions.pendingFor(layer).picture =
          graphics::pendingPictureSurface(picture, 0, 0, engine.display.pixelFormat, mask);
    // A mask that uncovers the left half.
    graphics::Surface& wipeMask = engine.display.surface(graphics::WorkSurface::MaskPicture);
    graphics::fillRect(wipeMask, 0, 0, 640, 480, 0, 0, 0);
    graphics::fillRect(wipeMask, 0, 0, 320, 480, 255, 255, 255);
  }
  ~TransitionScene() {
    engine_.layers.characterGroup = characterGroup_;
    engine_.transitions.clearPending();
    engine_.transitions.overlapRunning = false;
    engine_.transitions.wipeRunning = false;
  }

 private:
  Engine& engine_;
  graphics::Translucency characterGroup_;
};

// Which frame of a transition is measured. The old and the new frame are
// kept from one of its frames to the next while their layers stay as they
// are, so a further frame costs the blend or the wipe alone. The frame that
// starts a transition (an overlap's level 0, a wipe before its first mask)
// draws and keeps the old frame only, so the first frame after it draws
// only the new one. For the start and the first frame the kept frames are
// dropped first, as when every layer has changed.
enum class TransitionFrame { Start, First, Further };

void composeTransitionFrame(benchmark::State& state, bool wipe, TransitionFrame measured) {
  Engine& engine = game().engine();
  const TransitionScene scene(engine);
  graphics::KeptTransitionFrames& kept = engine.display.transitionFrames;
  (wipe ? engine.transitions.wipeRunning : engine.transitions.overlapRunning) = true;
  // Level 2 of an overlap, the first mask of a wipe.
  const auto setStep = [&engine, wipe](bool start) {
    if (wipe) {
      engine.transitions.wipeStep = start ? 0 : 1;
    } else {
      engine.transitions.level = start ? 0 : 2;
    }
  };
  setStep(measured == TransitionFrame::Start);
  for (auto _ : state) {
    if (measured != TransitionFrame::Further) {
      state.PauseTiming();
      for (auto* bands : {&kept.oldBands, &kept.newBands})
        for (auto& band : *bands) band.clear();
      if (measured == TransitionFrame::First) {
        setStep(true);
        shell::composeFrame(engine, shell::Present::No);
        setStep(false);
      }
      state.ResumeTiming();
    }
    shell::composeFrame(engine, shell::Present::No);
  }
}

void composeCrossFade(benchmark::State& state) { composeTransitionFrame(state, false, TransitionFrame::Further); }
void composeWipe(benchmark::State& state) { composeTransitionFrame(state, true, TransitionFrame::Further); }
void composeCrossFadeFirst(benchmark::State& state) { composeTransitionFrame(state, false, TransitionFrame::First); }
void composeWipeFirst(benchmark::State& state) { composeTransitionFrame(state, true, TransitionFrame::First); }
void composeOverlapStart(benchmark::State& state) { composeTransitionFrame(state, false, TransitionFrame::Start); }
void composeWipeStart(benchmark::State& state) { composeTransitionFrame(state, true, TransitionFrame::Start); }

void blendHalf(benchmark::State& state) {
  graphics::DisplayContext& display = game().engine().display;
  const std::uint32_t key = graphics::maskPixel(game().engine().display.pixelFormat, game().engine().layers);
  for (auto _ : state)
    graphics::blendSurface(display.backSurface, 0, display.surface(graphics::WorkSurface::Character), 50, key);
}

void shadeFullFrame(benchmark::State& state) {
  graphics::Surface& back = game().engine().display.backSurface;
  for (auto _ : state) graphics::shadeRect(back, graphics::Rect{0, 0, 640, 480}, 3);
}

void jpegLoad(benchmark::State& state) {
  Engine& engine = game().engine();
  graphics::Surface& surface = engine.display.surface(graphics::WorkSurface::Scratch);
  for (auto _ : state) graphics::loadJpegToSurface(graphics::gamePictures(engine), "photo.jpg", surface);
}

void jpegBareDecode(benchmark::State& state) {
  const std::string path = game().jpegPath().string();
  std::vector<JSAMPLE> row(640 * 3);
  for (auto _ : state) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    benchmark::DoNotOptimize(row.data());
  }
}

BENCHMARK(frameMemcpy);
BENCHMARK(composeFullStack);
BENCHMARK(composeCrossFade);
BENCHMARK(composeWipe);
BENCHMARK(composeCrossFadeFirst);
BENCHMARK(composeWipeFirst);
BENCHMARK(composeOverlapStart);
BENCHMARK(composeWipeStart);
BENCHMARK(blendHalf);
BENCHMARK(shadeFullFrame);
BENCHMARK(jpegBareDecode);
BENCHMARK(jpegLoad);

}  // namespace

int main(int argc, char** argv) {
  for (int at = 1; at + 1 < argc; ++at)
    if (std::string(argv[at]) == "--depth") fullColour = std::string(argv[at + 1]) == "24";
  // Medians of five repetitions, taken in turn with those of the others, so
  // that a busy spell of the machine falls on all of them alike.
  std::vector<std::string> defaults{"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
                                    "--benchmark_report_aggregates_only=true"};
  bench_support::RatioReporter reporter;
  bench_support::runBenchmarks(argc, argv, defaults, reporter);
  const auto ratio = [&](const char* name, const char* peer, const char* unit, double target) {
    const std::string median = std::string(name) + "_median";
    const std::string peerMedian = std::string(peer) + "_median";
    if (!reporter.seconds.count(median) || !reporter.seconds.count(peerMedian)) return;
    const double value = reporter.seconds[median] / reporter.seconds[peerMedian];
    if (target > 0) {
      std::printf("%-21s %8.2f %s (target %.1f)\n", name, value, unit, target);
    } else {
      std::printf("%-21s %8.2f %s\n", name, value, unit);
    }
  };
  // A frame of a transition costs at most what a full stack costs at 24
  // bits, and less at 16.
  const double transitionTarget = fullColour ? 12.0 : 10.0;
  std::printf("\n%d-bit colour, medians:\n", fullColour ? 24 : 16);
  ratio("composeFullStack", "frameMemcpy", "memcpy frames", 12.0);
  for (const char* transition : {"composeCrossFade", "composeWipe", "composeCrossFadeFirst", "composeWipeFirst",
                                 "composeOverlapStart", "composeWipeStart"})
    ratio(transition, "frameMemcpy", "memcpy frames", transitionTarget);
  ratio("blendHalf", "frameMemcpy", "memcpy frames", 0.0);
  ratio("shadeFullFrame", "frameMemcpy", "memcpy frames", 0.0);
  ratio("jpegLoad", "jpegBareDecode", "x the bare decode", 1.3);
  return 0;
}
