// Shared helpers of the MPEG decoder tests: files, whole-stream decoding with our decoder and with libmpg123,
// and error measurement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"

namespace mpeg_test {

std::string streamPath(const std::string& name);  // a stream generated into the build tree
std::string vectorPath(const std::string& name);  // a file of the shared vectors folder
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);
std::vector<std::int16_t> littleEndianSamples(const std::vector<std::uint8_t>& bytes);

struct DecodedStream {
  mpeg::FirstFrame first;
  mpeg::OutputFormat format;
  std::vector<std::uint8_t> pcm;              // as produced, frame after frame
  std::vector<std::size_t> frameBytes;        // consumed per frame
  std::vector<std::int16_t> samples() const;  // pcm read as 16-bit little-endian
};

// Decodes from the first frame until no frame is consumed; nullopt when the stream is refused.
std::optional<DecodedStream> decodeStream(const std::vector<std::uint8_t>& data,
                                          const mpeg::DecoderOptions& options = {});

// libmpg123's decoding of a file: 16-bit interleaved, no gapless trimming; `downsample` 0, 1 (2:1) or 2 (4:1).
std::vector<std::int16_t> decodeWithMpg123(const std::string& path, int downsample = 0);

struct ErrorFigures {
  std::size_t compared = 0;
  double rms = 0.0;
  int maximum = 0;
};
// Error of `ours` against `reference` over their common length, `skip` samples of ours left out first.
ErrorFigures measureError(const std::vector<std::int16_t>& ours, const std::vector<std::int16_t>& reference,
                          std::size_t skip = 0);

// ISO/IEC 11172-4 limited accuracy: RMS error below 2^-11 / sqrt(12) of full scale, in 16-bit units.
constexpr double kLimitedAccuracyRms = 32768.0 / 2048.0 / 3.4641016151377544;

}  // namespace mpeg_test
