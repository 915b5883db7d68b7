// Constant tables of the MPEG audio standards, each defined in a *_tables.cpp beside the stage that uses it.
#pragma once

#include <array>
#include <cstdint>

namespace mpeg {

// ISO/IEC 11172-3 2.4.2.3 and ISO/IEC 13818-3 2.4.2.3: bit rates in kbit/s by [version][layer code][index],
// version 0 = MPEG-2 low sampling frequencies, 1 = MPEG-1; layer code 3 = Layer I, 2 = II, 1 = III.
extern const std::array<std::array<std::array<std::int16_t, 16>, 4>, 2> kBitRates;
// Sampling frequencies in Hz by [version][index]; index 3 is reserved (0).
extern const std::array<std::array<std::int32_t, 4>, 2> kSamplingFrequencies;

// Layer II bit allocation (ISO/IEC 11172-3 Tables B.2a-d, ISO/IEC 13818-3 Table B.1).
struct AllocationTable {
  int subbandLimit;
  // Per subband: the width of the allocation field and the number of quantisation steps for each
  // allocation value (0 = not transmitted).
  std::array<std::uint8_t, 30> allocationBits;
  std::array<const std::uint16_t*, 30> steps;
};
enum class AllocationTableId { kB2a, kB2b, kB2c, kB2d, kLowSamplingFrequency };
extern const std::array<AllocationTable, 5> kAllocationTables;

// Layer III scale-factor bands (ISO/IEC 11172-3 Table B.8, ISO/IEC 13818-3 Table B.2): band start lines
// by [version][sampling-frequency index].
extern const std::array<std::array<std::array<std::int16_t, 23>, 3>, 2> kLongBandStarts;
extern const std::array<std::array<std::array<std::int16_t, 14>, 3>, 2> kShortBandStarts;
// ISO/IEC 11172-3 Table B.6: pre-emphasis of the long-block scale factors.
extern const std::array<std::uint8_t, 22> kPretab;
// ISO/IEC 11172-3 2.4.2.7: slen1 and slen2 by scalefac_compress.
extern const std::array<std::array<std::uint8_t, 16>, 2> kScaleFactorLengths;
// ISO/IEC 13818-3 2.4.3.2 (Table nr_of_sfb_block): scale factors per partition by
// [table][block kind: long, short, mixed][partition].
extern const std::array<std::array<std::array<std::uint8_t, 4>, 3>, 6> kLowSamplingFrequencyPartitions;
// ISO/IEC 11172-3 Table B.9: coefficients c[i] of the alias-reduction butterflies.
extern const std::array<double, 8> kAliasCoefficients;

// Huffman code tables (ISO/IEC 11172-3 Table B.7).
struct HuffmanPairTable {
  int size;  // values of x and y run 0 .. size - 1; 0 marks an unused table
  int linbits;
  const std::uint16_t* codes;
  const std::uint8_t* lengths;
};
extern const std::array<HuffmanPairTable, 32> kHuffmanPairTables;
extern const std::array<std::uint8_t, 16> kCount1CodesA;
extern const std::array<std::uint8_t, 16> kCount1LengthsA;

// ISO/IEC 11172-3 Table B.3: the synthesis window D[i], in units of 2^-16.
extern const std::array<std::int32_t, 512> kSynthesisWindow;

}  // namespace mpeg
