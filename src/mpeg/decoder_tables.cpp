// Computation of the decoder's derived tables from the formulas of ISO/IEC 11172-3 and 13818-3.
#include "mpeg/decoder_tables.h"

#include <cmath>
#include <numbers>

#include "mpeg/tables.h"

namespace mpeg {
namespace {

template <std::size_t N>
void buildGrouping(std::array<std::array<std::uint8_t, 3>, N>& table, int levels) {
  for (std::size_t code = 0; code < N; ++code) {
    int rest = static_cast<int>(code);
    for (auto& sample : table[code]) {
      sample = static_cast<std::uint8_t>(rest % levels);
      rest /= levels;
    }
  }
}

}  // namespace

void DecoderTables::build() {
  const double pi = std::numbers::pi;
  for (int i = 0; i < kPowerCount; ++i) {
    powerFourThirds[i] = static_cast<float>(std::pow(static_cast<double>(i), 4.0 / 3.0));
  }
  for (int i = 0; i < kGainCount; ++i) { quarterPowers[i] = static_cast<float>(std::exp2((i - kGainOffset) / 4.0)); }
  for (int i = 0; i < 64; ++i) { layer12ScaleFactors[i] = static_cast<float>(std::exp2(1.0 - i / 3.0) * 32768.0); }
  buildGrouping(grouping3, 3);
  buildGrouping(grouping5, 5);
  buildGrouping(grouping9, 9);

  // ISO/IEC 11172-3 2.4.3.4.10.2: x_i = sum_k X_k cos(pi / 72 (2i + 1 + 18)(2k + 1)). The 36 outputs follow
  // from the 18-point DCT-IV z_n = sum_k X_k cos(pi / 18 (n + 1/2)(k + 1/2)) by symmetry, and
  // 2 cos(pi (2n + 1) / 72) z_n = sum_k w_k cos(pi k (2n + 1) / 36) with w_k = X_k + X_(k-1); even and odd k
  // of that sum are the two 9-point products (see layer3_hybrid.cpp).
  for (int m = 0; m < 9; ++m) {
    for (int n = 0; n < 9; ++n) { longOdd[m][n] = static_cast<float>(std::cos(pi * (2 * m + 1) * (2 * n + 1) / 36.0)); }
    for (int n = 0; n < 5; ++n) {
      const auto value = static_cast<float>(std::cos(pi * m * (2 * n + 1) / 18.0));
      (m % 2 == 0 ? longEvenEvenRows[m / 2] : longEvenOddRows[m / 2])[n] = value;
    }
  }
  for (int n = 0; n < 18; ++n) { longScale[n] = static_cast<float>(1.0 / (2.0 * std::cos(pi * (2 * n + 1) / 72.0))); }
  for (int k = 0; k < 6; ++k) {
    for (int i = 0; i < 12; ++i) {
      shortTransform[k][i] = static_cast<float>(std::cos(pi / 24.0 * (2 * i + 1 + 6) * (2 * k + 1)));
    }
  }
  // ISO/IEC 11172-3 2.4.3.4.10.3: windows of block types 0 (normal), 1 (start), 2 (short), 3 (stop).
  for (int i = 0; i < 36; ++i) { imdctWindows[0][i] = static_cast<float>(std::sin(pi / 36.0 * (i + 0.5))); }
  for (int i = 0; i < 36; ++i) {
    double start = 0.0;
    if (i < 18) {
      start = std::sin(pi / 36.0 * (i + 0.5));
    } else if (i < 24) {
      start = 1.0;
    } else if (i < 30) {
      start = std::sin(pi / 12.0 * (i - 18 + 0.5));
    }
    imdctWindows[1][i] = static_cast<float>(start);
    imdctWindows[3][35 - i] = static_cast<float>(start);
  }
  for (int i = 0; i < 12; ++i) { imdctWindows[2][i] = static_cast<float>(std::sin(pi / 12.0 * (i + 0.5))); }
  for (int i = 0; i < 8; ++i) {
    const double c = kAliasCoefficients[i];
    aliasScale[i] = static_cast<float>(1.0 / std::sqrt(1.0 + c * c));
    aliasCross[i] = static_cast<float>(c / std::sqrt(1.0 + c * c));
  }

  for (int position = 0; position < 7; ++position) {
    const double ratio = std::tan(position * pi / 12.0);
    intensityRatios[position] = {static_cast<float>(ratio / (1.0 + ratio)), static_cast<float>(1.0 / (1.0 + ratio))};
  }
  for (int scale = 0; scale < 2; ++scale) {
    for (int k = 0; k < 32; ++k) { intensityPowers[scale][k] = static_cast<float>(std::exp2(-k * (scale + 1) / 4.0)); }
  }

  for (int n = 1; n < 6; ++n) {
    const int size = 1 << n;
    for (int k = 0; k < size / 2; ++k) {
      dctTwiddles[n][k] = static_cast<float>(1.0 / (2.0 * std::cos((2 * k + 1) * pi / (2.0 * size))));
    }
  }
  for (int shift = 0; shift < 3; ++shift) {
    const int size = 32 >> shift;
    for (int k = 0; k < 16; ++k) {
      for (int j = 0; j < size; ++j) {
        synthesisWindows[shift][k * size + j] = static_cast<float>(kSynthesisWindow[32 * k + (j << shift)] / 65536.0);
      }
    }
  }

  huffman.build();
}

}  // namespace mpeg
