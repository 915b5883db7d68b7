// Tables the decoder computes once in initTables: powers, step sizes, grouping, filter-bank coefficients
// and Huffman lookup tables.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace mpeg {

// Multi-level lookup tables for the Huffman codes of Table B.7. An entry is a leaf (code length in
// bits 16-20, decoded value in bits 0-15) or, with bit 31 set, a link to a sub-table (its index width in
// bits 24-28, its offset in bits 0-23).
struct HuffmanLookup {
  static constexpr std::uint32_t kLink = 0x80000000u;
  std::vector<std::uint32_t> entries;
  struct Root {
    std::uint32_t offset = 0;
    int bits = 0;
  };
  std::array<Root, 32> pairRoots{};  // by table_select; bits 0 for the tables without codes
  Root count1Root{};                 // count-1 table A

  void build();
};

struct DecoderTables {
  // Layer III requantisation: |x|^(4/3) for |x| up to 8191 + 15 (ISO/IEC 11172-3 2.4.3.4.7.1).
  static constexpr int kPowerCount = 8207;
  std::array<float, kPowerCount> powerFourThirds{};
  // 2^(q / 4) for quarter-step exponents q from kGainOffset below 0.
  static constexpr int kGainOffset = 420;
  static constexpr int kGainCount = 560;
  std::array<float, kGainCount> quarterPowers{};
  float gainPower(int quarterSteps) const {
    int index = quarterSteps + kGainOffset;
    index = index < 0 ? 0 : (index >= kGainCount ? kGainCount - 1 : index);
    return quarterPowers[static_cast<std::size_t>(index)];
  }

  // Layers I and II: scale factors 2^(1 - i/3) * 32768 (ISO/IEC 11172-3 Table B.1, already in 16-bit units).
  std::array<float, 64> layer12ScaleFactors{};
  // Ungrouping of 3, 5 and 9 level codes into three samples (ISO/IEC 11172-3 2.4.3.3.4).
  std::array<std::array<std::uint8_t, 3>, 32> grouping3{};
  std::array<std::array<std::uint8_t, 3>, 128> grouping5{};
  std::array<std::array<std::uint8_t, 3>, 1024> grouping9{};

  // Layer III hybrid filter bank. The long IMDCT runs an 18-point DCT-IV through two 9-point products and a
  // scaling: the even product folded into its rows of even and odd index (outputs 0-4), the odd product whole;
  // then the 12-point short IMDCT [input][output], the windows of the four block types (short: first 12), and
  // the alias butterflies.
  std::array<std::array<float, 5>, 5> longEvenEvenRows{};
  std::array<std::array<float, 5>, 4> longEvenOddRows{};
  std::array<std::array<float, 9>, 9> longOdd{};
  std::array<float, 18> longScale{};
  std::array<std::array<float, 12>, 6> shortTransform{};
  std::array<std::array<float, 36>, 4> imdctWindows{};
  std::array<float, 8> aliasScale{};
  std::array<float, 8> aliasCross{};

  // Intensity stereo: MPEG-1 left/right factors for is_pos 0..6 (ISO/IEC 11172-3 2.4.3.4.9.3),
  // MPEG-2 powers io^k by intensity_scale (ISO/IEC 13818-3 2.4.3.2).
  std::array<std::array<float, 2>, 7> intensityRatios{};
  std::array<std::array<float, 32>, 2> intensityPowers{};

  // Polyphase synthesis: twiddles 1 / (2 cos((2k + 1) pi / 2N)) of the DCT of size N = 2^n at [n],
  // and the window D (ISO/IEC 11172-3 Table B.3) decimated for each output rate: [shift][k * N + j].
  std::array<std::array<float, 16>, 6> dctTwiddles{};
  std::array<std::array<float, 512>, 3> synthesisWindows{};

  HuffmanLookup huffman;

  void build();
};

}  // namespace mpeg
