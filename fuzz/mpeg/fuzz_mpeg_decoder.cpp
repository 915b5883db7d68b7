// Fuzz target: findFirstFrame, beginStream and decodeFrame over arbitrary bytes, with options from the first byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) { return 0; }
  // The first byte picks the options: rate (bits 0-1), channel handling (2-3), 8-bit (4), highest subband (5).
  mpeg::DecoderOptions options;
  options.downsampleShift = data[0] & 3;
  options.outputFlags = ((data[0] >> 2) & 3) | ((data[0] & 0x10) != 0 ? 8 : 0);
  options.decodeHighestSubband = (data[0] & 0x20) != 0;
  // An exact-size copy, so that any read past the input is caught.
  const std::vector<std::uint8_t> input(data + 1, data + size);
  // One decoder per option set, built once: initTables is too slow to repeat for every input.
  static std::unique_ptr<mpeg::MpegAudioDecoder> decoders[64];
  auto& decoder = decoders[data[0] & 63];
  if (!decoder) {
    decoder = std::make_unique<mpeg::MpegAudioDecoder>();
    decoder->initTables(options);
  }
  const auto first = decoder->findFirstFrame(input);
  if (!first) { return 0; }
  const auto format = decoder->computeOutputFormat(first->header);
  if (!format || !decoder->beginStream(first->header)) { return 0; }
  std::vector<std::uint8_t> pcm(static_cast<std::size_t>(format->pcmBytesPerFrame));
  std::size_t position = first->offset;
  while (position < input.size()) {
    const auto rest = std::span(input).subspan(position);
    const std::size_t length = decoder->frameLengthAt(rest);
    const auto result = decoder->decodeFrame(rest, pcm);
    if (result.consumed == 0) {
      // Skip a byte, as a player resynchronising would; exercises mid-stream garbage.
      ++position;
      continue;
    }
    if (result.consumed > rest.size() || result.produced != pcm.size() || length == 0) { __builtin_trap(); }
    position += result.consumed;
  }
  return 0;
}
