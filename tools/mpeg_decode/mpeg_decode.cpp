// mpeg-decode: decodes an MPEG audio file with the project's decoder into raw interleaved PCM.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"

namespace {

// Turns the command line into decoder settings, finds the first frame in a file held wholly in
// memory, then decodes frame by frame into one reused PCM buffer that is written out each time.
// The decoder's tables are set up from the options before the data is searched, and the stream is
// begun with the first frame's header before decoding starts. Exit status 2 means bad usage, 1 a
// file or stream that could not be handled.
constexpr const char* kUsage =
    "usage: mpeg-decode IN OUT.pcm [--rate full|half|quarter] [--channels stereo|mix|left|right] [--bits 16|8]\n"
    "                   [--highest-subband off|on]\n";

// Index of `value` in `names`, or -1.
int choose(const std::string& value, std::initializer_list<const char*> names) {
  int index = 0;
  for (const char* name : names) {
    if (value == name) { return index; }
    ++index;
  }
  return -1;
}

// Options are name and value pairs after the two file names. A missing value, an unknown name or
// an unknown value gives false, and main then stops without using the partly filled options. If an
// option is repeated, the last one wins.
bool parseOptions(int argc, char** argv, mpeg::DecoderOptions& options) {
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) { return false; }
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    int choice = -1;
    if (name == "--rate") {
      choice = choose(value, {"full", "half", "quarter"});
      // The list position is the shift itself: full is 0, half 1, quarter 2.
      options.downsampleShift = choice;
    } else if (name == "--channels") {
      choice = choose(value, {"stereo", "mix", "left", "right"});
      // Channel choice sits in the low two bits and the 8-bit choice in bit 3, so each option
      // clears just its own bits and their order does not matter. After "--bits 8", "--channels
      // right" turns 8 into 11.
      options.outputFlags = (options.outputFlags & ~3) | choice;
    } else if (name == "--bits") {
      choice = choose(value, {"16", "8"});
      options.outputFlags = (options.outputFlags & ~8) | (choice == 1 ? 8 : 0);
    } else if (name == "--highest-subband") {
      choice = choose(value, {"off", "on"});
      options.decodeHighestSubband = choice == 1;
    }
    if (choice < 0) { return false; }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  mpeg::DecoderOptions options;
  if (argc < 3 || !parseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "mpeg-decode: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  decoder->initTables(options);
  const auto first = decoder->findFirstFrame(data);
  const auto format = first ? decoder->computeOutputFormat(first->header) : std::nullopt;
  if (!format || !decoder->beginStream(first->header)) {
    std::cerr << "mpeg-decode: no decodable MPEG audio frame in " << argv[1] << "\n";
    return 1;
  }
  static constexpr const char* kLayerNames[] = {"?", "III", "II", "I"};
  std::cout << "MPEG-" << (first->header.version == 1 ? 1 : 2) << " Layer " << kLayerNames[first->header.layer] << ", "
            << first->header.bitRate << " kbit/s, " << first->header.samplingFrequency << " Hz, "
            << first->header.channels() << " channel(s) at offset " << first->offset << "\n"
            << "output: " << format->channels << " channel(s), " << format->bitsPerSample << "-bit, "
            << format->sampleRate << " Hz, " << format->pcmBytesPerFrame << " bytes per frame\n";

  std::ofstream out(argv[2], std::ios::binary);
  std::vector<std::uint8_t> pcm(static_cast<std::size_t>(format->pcmBytesPerFrame));
  std::size_t position = first->offset;
  std::size_t frames = 0;
  while (position < data.size()) {
    const auto result = decoder->decodeFrame(std::span(data).subspan(position), pcm);
    // Without progress the loop would never end, so a result that consumes nothing stops it and
    // keeps the frames written so far.
    if (result.consumed == 0) { break; }
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(result.produced));
    position += result.consumed;
    ++frames;
  }
  std::cout << frames << " frames decoded\n";
  return out ? 0 : 1;
}
