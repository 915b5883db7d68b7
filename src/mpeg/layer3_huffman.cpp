// Layer III Huffman decoding of the big-value and count-1 regions, requantised on the fly
// (ISO/IEC 11172-3 2.4.2.7 big_values, region counts, count1table_select; 2.4.3.4.6-7).
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/standard_shims.h"
#include "mpeg/layer3.h"
#include "mpeg/tables.h"

namespace mpeg {
namespace {

// Follows the lookup tables from the root; returns the leaf (code length and value).
inline std::uint32_t lookUp(const HuffmanLookup& lookup, const HuffmanLookup::Root& root, std::uint64_t window) {
  std::uint32_t entry = lookup.entries[root.offset + static_cast<std::uint32_t>(window >> (64 - root.bits))];
  int used = root.bits;
  while ((entry & HuffmanLookup::kLink) != 0) {
    const int bits = static_cast<int>((entry >> 24) & 31);
    entry = lookup.entries[(entry & 0xFFFFFF) + static_cast<std::uint32_t>((window << used) >> (64 - bits))];
    used += bits;
  }
  return entry;
}

// Count-1 values without branches: for a quadruple q (bit 3 is the first value) and the four stream bits s after
// its code, lane i of present[q] is all ones when value i is non-zero, and lane i of signs[q][s] is the float
// sign bit when that value's sign bit (the next one of s not taken by the values before it) is set.
struct QuadrupleSigns {
  std::array<std::array<std::array<std::uint32_t, 4>, 16>, 16> signs{};
  std::array<std::array<std::uint32_t, 4>, 16> present{};
};

constexpr QuadrupleSigns makeQuadrupleSigns() {
  QuadrupleSigns table;
  for (unsigned q = 0; q < 16; ++q) {
    for (unsigned s = 0; s < 16; ++s) {
      int taken = 0;
      for (int i = 0; i < 4; ++i) {
        if ((q & (8u >> i)) == 0) { continue; }
        table.present[q][i] = ~0u;
        table.signs[q][s][i] = ((s >> (3 - taken)) & 1u) << 31;
        ++taken;
      }
    }
  }
  return table;
}

constexpr QuadrupleSigns kQuadrupleSigns = makeQuadrupleSigns();

// Moves `band` forward to the band that holds `line`.
inline void advanceBand(const BandLayout& layout, int line, int& band) {
  while (line >= layout.bands[band].end) { ++band; }
}

// One value of a pair: linbits extend the magnitude 15, a sign bit follows a non-zero magnitude. Without
// branches on the magnitude: powers[0] is 0, so a zero magnitude gives +0 and reads no sign bit.
template <bool kLinbits>
inline float pairValue(int magnitude, std::uint64_t window, int& used, int linbits, const float* powers, float gain) {
  if constexpr (kLinbits) {
    if (magnitude == 15) {
      magnitude += static_cast<int>((window << used) >> (64 - linbits));
      used += linbits;
    }
  }
  const int present = magnitude != 0 ? 1 : 0;
  const auto sign = static_cast<std::uint32_t>((window << used) >> 63) & static_cast<std::uint32_t>(present);
  used += present;
  return core::bitCast<float>(core::bitCast<std::uint32_t>(powers[magnitude] * gain) ^ (sign << 31));
}

// Decodes pairs from `line` to `regionEnd`; false when the bits run past bitEnd. Band ends and region ends
// are even, so a pair never straddles two bands: the gain changes only between the inner loops.
template <bool kLinbits>
bool decodePairs(BitReader& reader, std::size_t bitEnd, const HuffmanLookup& lookup, HuffmanLookup::Root root,
                 int linbits, const BandLayout& layout, const float* powers, int& line, int regionEnd, int& band,
                 float* spectrum) {
  while (line < regionEnd) {
    advanceBand(layout, line, band);
    const int segmentEnd = std::min(layout.bands[band].end, regionEnd);
    const float gain = layout.bands[band].gain;
    for (; line < segmentEnd; line += 2) {
      const std::uint64_t window = reader.window();
      const std::uint32_t leaf = lookUp(lookup, root, window);
      int used = static_cast<int>((leaf >> 16) & 31);
      spectrum[line] = pairValue<kLinbits>(static_cast<int>((leaf >> 4) & 15), window, used, linbits, powers, gain);
      spectrum[line + 1] = pairValue<kLinbits>(static_cast<int>(leaf & 15), window, used, linbits, powers, gain);
      reader.skip(static_cast<std::size_t>(used));
      if (reader.position() > bitEnd) { return false; }
    }
  }
  return true;
}

}  // namespace

int decodeHuffman(BitReader& reader, std::size_t bitEnd, const GranuleChannel& info, const BandLayout& layout,
                  int lineLimit, const DecoderTables& tables, float* spectrum) {
  // A local copy of the reader stays in registers: the caller's reader would be stored back at every code.
  BitReader bits = reader;
  const HuffmanLookup& lookup = tables.huffman;
  const float* powers = tables.powerFourThirds.data();
  const int bigEnd = std::min(2 * info.bigValues, lineLimit);
  // Region boundaries fall on band ends: region 1 starts after region0_count + 1 bands, region 2 after
  // region0_count + region1_count + 2 bands.
  const int lastBand = layout.count - 1;
  const int regionEnds[3] = {
      layout.bands[std::min(info.region0Count, lastBand)].end,
      info.windowSwitching ? kLinesPerGranule
                           : layout.bands[std::min(info.region0Count + info.region1Count + 1, lastBand)].end,
      kLinesPerGranule,
  };
  int line = 0;
  int band = 0;
  for (int region = 0; region < 3; ++region) {
    const int regionEnd = std::min(regionEnds[region], bigEnd);
    const HuffmanPairTable& table = kHuffmanPairTables[info.tableSelect[region]];
    if (table.size == 0) {
      // Table 0 codes only zeros; the unused tables 4 and 14 are read the same way.
      for (; line < regionEnd; ++line) { spectrum[line] = 0.0f; }
      continue;
    }
    const HuffmanLookup::Root root = lookup.pairRoots[info.tableSelect[region]];
    const bool inside = table.linbits != 0 ? decodePairs<true>(bits, bitEnd, lookup, root, table.linbits, layout,
                                                               powers, line, regionEnd, band, spectrum)
                                           : decodePairs<false>(bits, bitEnd, lookup, root, 0, layout, powers, line,
                                                                regionEnd, band, spectrum);
    if (!inside) {
      reader = bits;
      return -1;
    }
  }
  line = std::max(line, bigEnd);

  // Count-1 region: quadruples until the granule's bits end. A quadruple that would end past them is not
  // part of this granule and is dropped.
  const int quadLimit = std::min(lineLimit, kLinesPerGranule);
  while (line + 4 <= quadLimit && bits.position() < bitEnd) {
    const std::uint64_t window = bits.window();
    int used = 4;
    std::uint32_t quadruple = 0;
    if (info.count1Table == 0) {
      const std::uint32_t leaf = lookUp(lookup, lookup.count1Root, window);
      used = static_cast<int>((leaf >> 16) & 31);
      quadruple = leaf & 15;
    } else {
      // Table B: four bits, each inverted.
      quadruple = static_cast<std::uint32_t>(window >> 60) ^ 15u;
    }
    // The values go straight to the spectrum: a dropped quadruple is overwritten with zeros below. A quadruple
    // may straddle a band end (bands of 6 lines); mostly its four lines share one gain, and then the four values
    // come from kQuadrupleSigns at once: zero, or the gain with its sign bit.
    float* values = spectrum + line;
    if (line + 4 <= layout.bands[band].end) {
      using Words4 = std::uint32_t __attribute__((vector_size(16)));
      const auto gainBits = core::bitCast<std::uint32_t>(layout.bands[band].gain);
      const auto following = static_cast<std::size_t>((window << used) >> 60);
      Words4 present;
      Words4 signs;
      std::memcpy(&present, kQuadrupleSigns.present[quadruple].data(), sizeof present);
      std::memcpy(&signs, kQuadrupleSigns.signs[quadruple][following].data(), sizeof signs);
      const Words4 words = (Words4{gainBits, gainBits, gainBits, gainBits} ^ signs) & present;
      std::memcpy(values, &words, sizeof words);
      used += std::popcount(quadruple);
    } else {
      for (int i = 0; i < 4; ++i) {
        values[i] = 0.0f;
        if ((quadruple & (8u >> i)) != 0) {
          advanceBand(layout, line + i, band);
          const float gain = layout.bands[band].gain;
          const bool negative = ((window << used) >> 63) != 0;
          ++used;
          values[i] = negative ? -gain : gain;
        }
      }
    }
    advanceBand(layout, line + 3, band);
    if (bits.position() + static_cast<std::size_t>(used) > bitEnd) { break; }
    bits.skip(static_cast<std::size_t>(used));
    line += 4;
  }
  std::fill(spectrum + line, spectrum + kLinesPerGranule, 0.0f);
  reader = bits;
  return line;
}

}  // namespace mpeg
