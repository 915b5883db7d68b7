// MP3-shaped files made in the tests: MPEG audio frame headers with the
// right spacing and pseudo-random bytes between them, optionally behind an
// ID3v2 tag or inside a RIFF WAVE wrapper.
#pragma once

#include <string>

namespace testing_support {

struct SyntheticMp3 {
  enum class Wrapper { None, Id3v2, Riff };
  Wrapper wrapper = Wrapper::None;
  // MPEG-1 Layer III at 128 kbit/s; at 44100 Hz frames are 417 or 418 bytes
  // and fall on every alignment, at 48000 Hz they are all 384 bytes.
  int sampleRate = 44100;
  int frames = 40;
  // Zero bytes of tag padding (ID3v2 only).
  int tagPadding = 0;
  unsigned seed = 1;
};

std::string syntheticMp3(const SyntheticMp3& shape);

}  // namespace testing_support
