// Layer I and Layer II audio data: bit allocation, scale factors, samples and their dequantisation
// (ISO/IEC 11172-3 2.4.1.5, 2.4.1.6, 2.4.3.2, 2.4.3.3; ISO/IEC 13818-3 2.4.3.3).
#pragma once

#include <array>

#include "mpeg/bit_reader.h"
#include "mpeg/decoder_tables.h"
#include "mpeg/frame_header.h"
#include "mpeg/tables.h"

namespace mpeg {

// Subband samples of one Layer I or II frame, already in 16-bit units: [channel][time slot][subband].
struct SubbandSamples {
  static constexpr int kMaxSlots = 36;
  std::array<std::array<std::array<float, 32>, kMaxSlots>, 2> values;
};

// Requantised value of a code v from a quantiser of `steps` levels, as a fraction of the scale factor:
// (2v - steps + 1) / steps (ISO/IEC 11172-3 2.4.3.2.3 for Layer I, 2.4.3.3.4 and Table B.4 for Layer II).
// `reciprocal` is 1.0 / steps: numerator and steps are below 2^17, so the double product is so close to the
// quotient that rounding it to float gives the correctly rounded float quotient, without a division per sample.
inline float dequantise(std::uint32_t code, int steps, double reciprocal) {
  return static_cast<float>((2.0 * code + 1.0 - steps) * reciprocal);
}

// Decodes the audio data that follows the header (and check word); subbands from decodedSubbands up
// are read but left zero. Fills 12 slots.
void decodeLayer1(BitReader& reader, const FrameHeader& header, int decodedSubbands, const DecoderTables& tables,
                  SubbandSamples& samples);

// The allocation table a Layer II frame uses: by bit rate per channel and sampling frequency for MPEG-1
// (ISO/IEC 11172-3 Annex B, note to Table B.2), the single table of ISO/IEC 13818-3 for MPEG-2.
AllocationTableId layer2AllocationTable(const FrameHeader& header);
// False for an MPEG-1 bit rate that the standard does not allow with the frame's mode
// (ISO/IEC 11172-3 2.4.2.3: single channel above 192 kbit/s, two channels at 32, 48, 56 or 80 kbit/s).
bool layer2AllowsBitRate(const FrameHeader& header);

// As decodeLayer1 for Layer II; fills 36 slots.
void decodeLayer2(BitReader& reader, const FrameHeader& header, int decodedSubbands, const DecoderTables& tables,
                  SubbandSamples& samples);

}  // namespace mpeg
