// Benchmark: whole-stream decoding by MpegAudioDecoder and by libmpg123 on the same stream, and their ratio.
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"

namespace {

const std::vector<std::uint8_t>& streamBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream file(MPEG_BENCH_STREAM, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// Decodes the whole stream; returns the PCM bytes produced.
std::size_t decodeOurs(mpeg::MpegAudioDecoder& decoder, std::vector<std::uint8_t>& pcm) {
  const auto& data = streamBytes();
  const auto first = decoder.findFirstFrame(data);
  if (!first || !decoder.beginStream(first->header)) { return 0; }
  std::size_t produced = 0;
  for (std::size_t position = first->offset; position < data.size();) {
    const auto result = decoder.decodeFrame(std::span(data).subspan(position), pcm);
    if (result.consumed == 0) { break; }
    position += result.consumed;
    produced += result.produced;
  }
  return produced;
}

std::size_t decodeMpg123(mpg123_handle* handle, std::vector<std::uint8_t>& pcm) {
  auto& data = streamBytes();
  mpg123_open_feed(handle);
  mpg123_feed(handle, data.data(), data.size());
  std::size_t produced = 0;
  for (;;) {
    std::size_t done = 0;
    const int result = mpg123_read(handle, pcm.data(), pcm.size(), &done);
    produced += done;
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) { break; }
  }
  mpg123_close(handle);
  return produced;
}

struct Mpg123Handle {
  Mpg123Handle() {
    mpg123_init();
    int error = 0;
    handle = mpg123_new(nullptr, &error);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
  }
  ~Mpg123Handle() { mpg123_delete(handle); }
  mpg123_handle* handle = nullptr;
};

void BM_MpegAudioDecoder(benchmark::State& state) {
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  decoder->initTables();
  std::vector<std::uint8_t> pcm(4608);
  for (auto _ : state) { benchmark::DoNotOptimize(decodeOurs(*decoder, pcm)); }
}
BENCHMARK(BM_MpegAudioDecoder)->Unit(benchmark::kMillisecond);

void BM_Libmpg123(benchmark::State& state) {
  Mpg123Handle mpg123;
  std::vector<std::uint8_t> pcm(1 << 16);
  for (auto _ : state) { benchmark::DoNotOptimize(decodeMpg123(mpg123.handle, pcm)); }
}
BENCHMARK(BM_Libmpg123)->Unit(benchmark::kMillisecond);

// Both decoders timed alternately in the same run; the counter is our time over libmpg123's.
void BM_RatioToLibmpg123(benchmark::State& state) {
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  decoder->initTables();
  Mpg123Handle mpg123;
  std::vector<std::uint8_t> ourPcm(4608);
  std::vector<std::uint8_t> theirPcm(1 << 16);
  double ours = 0.0;
  double theirs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(decodeOurs(*decoder, ourPcm));
    const auto middle = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(decodeMpg123(mpg123.handle, theirPcm));
    const auto end = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double>(middle - start).count();
    theirs += std::chrono::duration<double>(end - middle).count();
  }
  state.counters["ratio"] = theirs > 0.0 ? ours / theirs : 0.0;
  std::printf("MpegAudioDecoder / libmpg123 time: %.3f (%.1f ms vs %.1f ms per stream)\n",
              theirs > 0.0 ? ours / theirs : 0.0, 1000.0 * ours / static_cast<double>(state.iterations()),
              1000.0 * theirs / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RatioToLibmpg123)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
