// Benchmark: whole-stream decoding by MpegAudioDecoder and by libmpg123 (its default, processor-dispatched
// decoder) on one stream per kind, timed alternately in the same run so that the machine's load falls on
// both; each ratio (our time over libmpg123's) is printed with its target.
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"

namespace {

// Registers one benchmark per entry of kStreams, each decoding its file with both decoders in turn
// and summing their times separately. ratioToLibmpg123 loads the file and sets up both decoders
// before the loop, then calls decodeOurs and decodeMpg123 in each iteration. The byte counts they
// return must agree before a ratio is reported; otherwise the run is marked as an error.
// Registration happens during static initialisation, so the list is ready when main starts.
struct BenchStream {
  const char* kind;
  const char* file;
  double target;  // largest acceptable time ratio to libmpg123
};

constexpr BenchStream kStreams[] = {
    {"Layer III 44.1 kHz 192 kbit/s joint stereo", "bench_l3_44k_192_joint.mp3", 1.2},
    {"Layer III 44.1 kHz VBR (-V 2)", "bench_l3_44k_vbr.mp3", 1.2},
    {"Layer II 44.1 kHz 192 kbit/s joint stereo", "bench_l2_44k_192_joint.mp2", 1.2},
    {"Layer I 44.1 kHz 384 kbit/s joint stereo", "bench_l1_44k_384_joint.mp1", 1.0},
    {"MPEG-2 LSF Layer III 24 kHz 96 kbit/s joint stereo", "bench_lsf_l3_24k_96_joint.mp3", 1.0},
};

std::vector<std::uint8_t> readStream(const char* file) {
  // A file that cannot be opened yields an empty vector, not an error here.
  std::ifstream in(std::string(MPEG_BENCH_STREAMS_DIR) + "/" + file, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Decodes the whole stream; returns the PCM bytes produced.
std::size_t decodeOurs(mpeg::MpegAudioDecoder& decoder, const std::vector<std::uint8_t>& data,
                       std::vector<std::uint8_t>& pcm) {
  const auto first = decoder.findFirstFrame(data);
  if (!first || !decoder.beginStream(first->header)) { return 0; }
  std::size_t produced = 0;
  for (std::size_t position = first->offset; position < data.size();) {
    // Each call gets all the remaining data and the same output buffer, as just the byte counts
    // are kept.
    const auto result = decoder.decodeFrame(std::span(data).subspan(position), pcm);
    // Without progress the position would stay put and the loop would never end.
    if (result.consumed == 0) { break; }
    position += result.consumed;
    produced += result.produced;
  }
  return produced;
}

std::size_t decodeMpg123(mpg123_handle* handle, const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& pcm) {
  mpg123_open_feed(handle);
  // The whole stream is fed at once, so a later request for more input means that it is used up.
  mpg123_feed(handle, data.data(), data.size());
  std::size_t produced = 0;
  for (;;) {
    std::size_t done = 0;
    const int result = mpg123_read(handle, pcm.data(), pcm.size(), &done);
    // Added before the result is checked, because the call that ends the loop can still deliver
    // bytes.
    produced += done;
    // MPG123_NEW_FORMAT announces the output format and is no end of stream, so reading goes on.
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) { break; }
  }
  // Closes the stream but keeps the handle, which the next iteration opens again.
  mpg123_close(handle);
  return produced;
}

struct Mpg123Handle {
  Mpg123Handle() {
    mpg123_init();
    int error = 0;
    handle = mpg123_new(nullptr, &error);
    // Gapless decoding trims encoder delay and padding, which would make this byte count differ
    // from one of whole frames.
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
  }
  ~Mpg123Handle() { mpg123_delete(handle); }
  // A copy would delete the same handle twice.
  Mpg123Handle(const Mpg123Handle&) = delete;
  Mpg123Handle& operator=(const Mpg123Handle&) = delete;
  mpg123_handle* handle = nullptr;
};

// Both decoders decode the stream once per iteration, one after the other; the counters are our time over
// libmpg123's and the target for it.
void ratioToLibmpg123(benchmark::State& state, const BenchStream& stream) {
  const std::vector<std::uint8_t> data = readStream(stream.file);
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  // Done before the loop, so the table set-up stays out of the measured time.
  decoder->initTables();
  Mpg123Handle mpg123;
  std::vector<std::uint8_t> ourPcm(4608);
  std::vector<std::uint8_t> theirPcm(1 << 16);
  double ours = 0.0;
  double theirs = 0.0;
  std::size_t ourBytes = 0;
  std::size_t theirBytes = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ourBytes = decodeOurs(*decoder, data, ourPcm);
    benchmark::DoNotOptimize(ourBytes);
    // Ends our interval and starts libmpg123's, so one clock reading serves both.
    const auto middle = std::chrono::steady_clock::now();
    theirBytes = decodeMpg123(mpg123.handle, data, theirPcm);
    benchmark::DoNotOptimize(theirBytes);
    const auto end = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double>(middle - start).count();
    theirs += std::chrono::duration<double>(end - middle).count();
  }
  // Two empty results would agree too, hence the separate test for zero. The counts are those of
  // the last iteration.
  if (ourBytes == 0 || ourBytes != theirBytes) {
    state.SkipWithError("the decoders disagree on the stream's length (stream not generated?)");
    return;
  }
  // Totals of 0.55 s and 0.50 s give 1.1, which meets a target of 1.2 but not one of 1.0.
  const double ratio = ours / theirs;
  state.counters["ratio"] = ratio;
  state.counters["target"] = stream.target;
  const auto iterations = static_cast<double>(state.iterations());
  std::printf("%-52s ratio %.3f (target %.1f, %s; %.1f ms vs %.1f ms per stream, libmpg123 decoder %s)\n", stream.kind,
              ratio, stream.target, ratio <= stream.target ? "met" : "NOT met", 1000.0 * ours / iterations,
              1000.0 * theirs / iterations, mpg123_current_decoder(mpg123.handle));
}

// The constant exists for its initialiser, which runs the registrations before main.
const bool registered = [] {
  for (const BenchStream& stream : kStreams) {
    // The iteration count is fixed at ten, so both totals cover ten decodes of the stream.
    benchmark::RegisterBenchmark((std::string("RatioToLibmpg123/") + stream.file).c_str(), ratioToLibmpg123, stream)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
