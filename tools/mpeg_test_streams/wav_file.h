// Reading and writing of 16-bit PCM WAV files for the MPEG test-stream tools.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mpeg_tools {

struct WavAudio {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

bool writeWav(const std::string& path, const WavAudio& audio);
std::optional<WavAudio> readWav(const std::string& path);

}  // namespace mpeg_tools
