// Layer III hybrid filter bank: short-block reordering, alias reduction, IMDCT with windowing and overlap-add,
// and frequency inversion (ISO/IEC 11172-3 2.4.3.4.8, 2.4.3.4.10).
#include <algorithm>

#include "mpeg/layer3.h"

namespace mpeg {
namespace {

constexpr int kLinesPerSubband = 18;

// Short blocks arrive band by band, each band window by window; the IMDCT wants each subband's lines with the
// three windows interleaved: line f of window w goes to 3f + w.
void reorderShortBlocks(float* spectrum, int firstBand, const std::int16_t* shortStarts) {
  float reordered[kLinesPerGranule];
  const int begin = 3 * shortStarts[firstBand];
  for (int band = firstBand; band < 13; ++band) {
    const int start = shortStarts[band];
    const int width = shortStarts[band + 1] - start;
    for (int window = 0; window < 3; ++window) {
      const float* source = spectrum + 3 * start + window * width;
      for (int i = 0; i < width; ++i) { reordered[3 * (start + i) + window] = source[i]; }
    }
  }
  std::copy(reordered + begin, reordered + kLinesPerGranule, spectrum + begin);
}

// Butterflies across the boundaries below subband `subbands` (ISO/IEC 11172-3 Figure A.5).
void reduceAliasing(float* spectrum, int boundaries, const DecoderTables& tables) {
  for (int boundary = 1; boundary <= boundaries; ++boundary) {
    float* lower = spectrum + boundary * kLinesPerSubband - 1;
    float* upper = spectrum + boundary * kLinesPerSubband;
    for (int i = 0; i < 8; ++i) {
      const float below = lower[-i];
      const float above = upper[i];
      lower[-i] = below * tables.aliasScale[i] - above * tables.aliasCross[i];
      upper[i] = above * tables.aliasScale[i] + below * tables.aliasCross[i];
    }
  }
}

// 36-point IMDCT of one subband from the 18-point DCT-IV z: x[i] = z[9 + i] for i < 9, -z[26 - i] for
// i < 27, -z[i - 27] beyond; windowed into `block`. z comes from T[n] = sum_k w_k cos(pi k (2n + 1) / 36),
// w_k = X_k + X_(k-1): with E and O the sums over even and odd k, T[n] = E[n] + O[n] and T[17 - n] = E[n] - O[n].
// E[8 - n] equals E[n] with the odd rows negated, so E needs outputs 0-4 of its even and odd rows only.
void inverseTransformLong(const float* input, const float* window, const DecoderTables& tables, float* block) {
  float evenRows[5] = {};
  float oddRows[5] = {};
  float odd[9] = {};
  // Kept as loops: fully unrolled, the compiler falls back to scalar code.
#pragma GCC unroll 1
  for (int m = 0; m < 9; ++m) {
    const float evenInput = m == 0 ? input[0] : input[2 * m] + input[2 * m - 1];
    const float oddInput = input[2 * m + 1] + input[2 * m];
    const float* evenRow = (m % 2 == 0 ? tables.longEvenEvenRows[m / 2] : tables.longEvenOddRows[m / 2]).data();
    float* evenSums = m % 2 == 0 ? evenRows : oddRows;
    for (int n = 0; n < 5; ++n) { evenSums[n] += evenInput * evenRow[n]; }
    const float* oddRow = tables.longOdd[m].data();
    for (int n = 0; n < 9; ++n) { odd[n] += oddInput * oddRow[n]; }
  }
  float even[9];
  for (int n = 0; n < 4; ++n) {
    even[n] = evenRows[n] + oddRows[n];
    even[8 - n] = evenRows[n] - oddRows[n];
  }
  even[4] = evenRows[4];  // the odd rows vanish there: cos(pi m / 2) = 0 for odd m
  float z[18];
  for (int n = 0; n < 9; ++n) {
    z[n] = (even[n] + odd[n]) * tables.longScale[n];
    z[17 - n] = (even[n] - odd[n]) * tables.longScale[17 - n];
  }
  for (int i = 0; i < 9; ++i) { block[i] = z[9 + i] * window[i]; }
  for (int i = 9; i < 27; ++i) { block[i] = -z[26 - i] * window[i]; }
  for (int i = 27; i < 36; ++i) { block[i] = -z[i - 27] * window[i]; }
}

// Three 12-point IMDCTs of the interleaved windows, overlapped into the middle of the 36-sample block.
void inverseTransformShort(const float* input, const DecoderTables& tables, float* block) {
  std::fill(block, block + 36, 0.0f);
  const float* window = tables.imdctWindows[2].data();
  for (int w = 0; w < 3; ++w) {
    float y[12] = {};
    for (int k = 0; k < 6; ++k) {
      const float value = input[3 * k + w];
      const float* row = tables.shortTransform[k].data();
      for (int i = 0; i < 12; ++i) { y[i] += value * row[i]; }
    }
    for (int i = 0; i < 12; ++i) { block[6 + 6 * w + i] += y[i] * window[i]; }
  }
}

}  // namespace

void HybridState::reset() {
  for (auto& values : overlap) { values.fill(0.0f); }
}

void HybridState::absorb(HybridState& other) {
  for (std::size_t subband = 0; subband < overlap.size(); ++subband) {
    for (std::size_t i = 0; i < 18; ++i) { overlap[subband][i] += other.overlap[subband][i]; }
  }
  other.reset();
}

void runHybridFilterBank(float* spectrum, int lines, const GranuleChannel& info, const BandStarts& starts,
                         int decodedSubbands, int subbands, const DecoderTables& tables, HybridState& state,
                         SubbandSlot* slots) {
  const bool shortBlocks = info.shortBlocks();
  if (shortBlocks) {
    reorderShortBlocks(spectrum, info.mixedBlock ? 3 : 0, starts.shortStarts);
    // Reordering spreads a band's values over the whole band: count up to the end of the last band used.
    int band = 0;
    while (band < 12 && 3 * starts.shortStarts[band + 1] < lines) { ++band; }
    lines = std::max(lines, 3 * starts.shortStarts[band + 1]);
  }
  // Subbands that hold values; alias reduction spreads them one subband up.
  const int valued = (lines + kLinesPerSubband - 1) / kLinesPerSubband;
  if (!shortBlocks) {
    reduceAliasing(spectrum, std::min(valued, 31), tables);
  } else if (info.mixedBlock) {
    reduceAliasing(spectrum, 1, tables);
  }
  const int active = std::min({valued + 1, decodedSubbands, subbands});
  // With the mixed flag the two lowest subbands are long blocks with the normal window; this holds for start
  // and stop blocks that carry the flag too, as in the standard's reference decoder.
  const int longSubbands = shortBlocks ? (info.mixedBlock ? 2 : 0) : 32;
  const int normalWindowSubbands = info.windowSwitching && info.mixedBlock ? 2 : 0;
  float block[36];
  for (int subband = 0; subband < subbands; ++subband) {
    auto& overlap = state.overlap[subband];
    if (subband < active) {
      const float* input = spectrum + subband * kLinesPerSubband;
      if (subband < longSubbands) {
        const int blockType = subband < normalWindowSubbands ? 0 : info.blockType;
        inverseTransformLong(input, tables.imdctWindows[blockType].data(), tables, block);
      } else {
        inverseTransformShort(input, tables, block);
      }
    } else {
      std::fill(block, block + 36, 0.0f);
    }
    // Overlap-add, then frequency inversion of the odd time samples of odd subbands.
    const float sign = (subband & 1) != 0 ? -1.0f : 1.0f;
    for (int t = 0; t < 18; ++t) {
      const float value = block[t] + overlap[t];
      slots[t][subband] = (t & 1) != 0 ? value * sign : value;
      overlap[t] = block[18 + t];
    }
  }
  for (int subband = subbands; subband < 32; ++subband) {
    for (int t = 0; t < 18; ++t) { slots[t][subband] = 0.0f; }
  }
}

}  // namespace mpeg
