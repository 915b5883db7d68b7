// Polyphase synthesis filter bank (ISO/IEC 11172-3 2.4.3.2.2 and Annex A, Figure A.2) at full, half and
// quarter output rate, and the conversion of its output to PCM samples.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "mpeg/decoder_tables.h"

namespace mpeg {

// The 32 subband samples of one time slot.
using SubbandSlot = std::array<float, 32>;

// 16-bit sample of a window sum: truncated towards zero and limited to -32768..32767. The order of the limits
// makes a NaN come out as -32768 rather than undefined.
inline std::int16_t pcmSampleFromWindowSum(float sum) {
  return static_cast<std::int16_t>(std::max(-32768.0f, std::min(sum, 32767.0f)));
}

// 16-bit samples of `count` window sums of one channel, or of two interleaved left, right when `second` is
// not null: pcmSampleFromWindowSum of each, eight at a time.
void convertToPcm(const float* first, const float* second, std::size_t count, std::int16_t* samples);

// 8-bit unsigned sample: the 16-bit sample shifted right by 8 with the top bit inverted (128 = silence).
inline std::uint8_t eightBitSample(std::int16_t sample) {
  return static_cast<std::uint8_t>(((sample >> 8) & 0xFF) ^ 0x80);
}

// The synthesis state of one channel: the matrixed values of the last 16 time slots.
class PolyphaseSynthesis {
 public:
  void reset();
  // Turns `slots` time slots of 32 subband samples into (32 >> shift) output values each. Only the
  // lowest (32 >> shift) subbands are used: the lower output rates run a smaller DCT and a decimated window.
  void synthesize(const SubbandSlot* subbands, int slots, int shift, const DecoderTables& tables, float* output);

 private:
  // Two planes of 16 slots: a slot holds V[0..N) in the plane of its own parity and V[N..2N) in the other,
  // so that the window sum of one output slot reads a single plane (see synthesis.cpp).
  std::array<std::array<std::array<float, 32>, 16>, 2> planes_{};
  int slot_ = 0;
};

}  // namespace mpeg
