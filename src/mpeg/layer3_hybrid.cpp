// Layer III hybrid filter bank: short-block reordering, alias reduction, IMDCT with windowing and overlap-add,
// and frequency inversion (ISO/IEC 11172-3 2.4.3.4.8, 2.4.3.4.10).
#include <algorithm>

#include "mpeg/float_vectors.h"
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
// Butterflies across the boundaries below subband `subbands` (ISO/IEC 11172-3 Figure A.5): the eight lines
// below a boundary, reversed, against the eight above it, all in one vector each.
[[gnu::always_inline]] inline void reduceAliasing(float* spectrum, int boundaries, const DecoderTables& tables) {
  const Vec8 scale = load8(tables.aliasScale.data());
  const Vec8 cross = load8(tables.aliasCross.data());
  for (int boundary = 1; boundary <= boundaries; ++boundary) {
    float* lower = spectrum + boundary * kLinesPerSubband - 8;
    float* upper = spectrum + boundary * kLinesPerSubband;
    const Vec8 below = reversed8(load8(lower));
    const Vec8 above = load8(upper);
    store8(lower, reversed8(below * scale - above * cross));
    store8(upper, above * scale + below * cross);
  }
}

// The transforms below run eight subbands side by side, one in each vector lane: lane l of input[k] is line k
// of subband l of the group, lane l of block[i] is output i of that subband.
[[gnu::always_inline]] inline Vec8 broadcast8(float value) {
  return Vec8{value, value, value, value, value, value, value, value};
}

// Lines k0 .. k0 + 7 of eight subbands as eight vectors of one line each: an 8 x 8 transpose in three rounds
// of lane shuffles (pairs, then pairs of pairs, then halves).
[[gnu::always_inline]] inline void transposeLines(const float* spectrum, int first, int k0, Vec8* lines) {
  Vec8 rows[8];
  for (int lane = 0; lane < 8; ++lane) { rows[lane] = load8(spectrum + (first + lane) * kLinesPerSubband + k0); }
  Vec8 pairs[8];
  for (int i = 0; i < 8; i += 2) {
    pairs[i] = __builtin_shufflevector(rows[i], rows[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
    pairs[i + 1] = __builtin_shufflevector(rows[i], rows[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
  }
  Vec8 quads[8];
  for (int i = 0; i < 8; i += 4) {
    quads[i] = __builtin_shufflevector(pairs[i], pairs[i + 2], 0, 1, 8, 9, 4, 5, 12, 13);
    quads[i + 1] = __builtin_shufflevector(pairs[i], pairs[i + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    quads[i + 2] = __builtin_shufflevector(pairs[i + 1], pairs[i + 3], 0, 1, 8, 9, 4, 5, 12, 13);
    quads[i + 3] = __builtin_shufflevector(pairs[i + 1], pairs[i + 3], 2, 3, 10, 11, 6, 7, 14, 15);
  }
  for (int i = 0; i < 4; ++i) {
    lines[i] = __builtin_shufflevector(quads[i], quads[i + 4], 0, 1, 2, 3, 8, 9, 10, 11);
    lines[i + 4] = __builtin_shufflevector(quads[i], quads[i + 4], 4, 5, 6, 7, 12, 13, 14, 15);
  }
}

// 36-point IMDCT from the 18-point DCT-IV z: x[i] = z[9 + i] for i < 9, -z[26 - i] for i < 27, -z[i - 27]
// beyond; windowed into `block`. z comes from T[n] = sum_k w_k cos(pi k (2n + 1) / 36), w_k = X_k + X_(k-1):
// with E and O the sums over even and odd k, T[n] = E[n] + O[n] and T[17 - n] = E[n] - O[n]. E[8 - n] equals
// E[n] with the odd rows negated, so E needs outputs 0-4 of its even and odd rows only.
// `window` holds floats (the same window in every lane) or vectors (one per lane).
template <typename Window>
[[gnu::always_inline]] inline void inverseTransformLong(const Vec8* input, const Window* window,
                                                        const DecoderTables& tables, Vec8* block) {
  Vec8 evenRows[5] = {};
  Vec8 oddRows[5] = {};
  Vec8 odd[9] = {};
  for (int m = 0; m < 9; ++m) {
    const Vec8 evenInput = m == 0 ? input[0] : input[2 * m] + input[2 * m - 1];
    const Vec8 oddInput = input[2 * m + 1] + input[2 * m];
    const float* evenRow = (m % 2 == 0 ? tables.longEvenEvenRows[m / 2] : tables.longEvenOddRows[m / 2]).data();
    Vec8* evenSums = m % 2 == 0 ? evenRows : oddRows;
    for (int n = 0; n < 5; ++n) { evenSums[n] += evenInput * evenRow[n]; }
    const float* oddRow = tables.longOdd[m].data();
    for (int n = 0; n < 9; ++n) { odd[n] += oddInput * oddRow[n]; }
  }
  Vec8 even[9];
  for (int n = 0; n < 4; ++n) {
    even[n] = evenRows[n] + oddRows[n];
    even[8 - n] = evenRows[n] - oddRows[n];
  }
  even[4] = evenRows[4];  // the odd rows vanish there: cos(pi m / 2) = 0 for odd m
  Vec8 z[18];
  for (int n = 0; n < 9; ++n) {
    z[n] = (even[n] + odd[n]) * tables.longScale[n];
    z[17 - n] = (even[n] - odd[n]) * tables.longScale[17 - n];
  }
  for (int i = 0; i < 9; ++i) { block[i] = z[9 + i] * window[i]; }
  for (int i = 9; i < 27; ++i) { block[i] = -z[26 - i] * window[i]; }
  for (int i = 27; i < 36; ++i) { block[i] = -z[i - 27] * window[i]; }
}

// Three 12-point IMDCTs of the interleaved windows, overlapped into the middle of the 36-sample block.
[[gnu::always_inline]] inline void inverseTransformShort(const Vec8* input, const DecoderTables& tables, Vec8* block) {
  std::fill(block, block + 36, Vec8{});
  const float* window = tables.imdctWindows[2].data();
  for (int w = 0; w < 3; ++w) {
    Vec8 y[12] = {};
    for (int k = 0; k < 6; ++k) {
      const Vec8 value = input[3 * k + w];
      const float* row = tables.shortTransform[k].data();
      for (int i = 0; i < 12; ++i) { y[i] += value * row[i]; }
    }
    for (int i = 0; i < 12; ++i) { block[6 + 6 * w + i] += y[i] * window[i]; }
  }
}

// The windowed IMDCT outputs of the eight subbands from `first` on; zero for subbands from `active` on.
[[gnu::always_inline]] inline void transformGroup(const float* spectrum, int first, int active, int longSubbands,
                                                  int normalWindowSubbands, const GranuleChannel& info,
                                                  const DecoderTables& tables, Vec8* block) {
  if (first >= active) {
    std::fill(block, block + 36, Vec8{});
    return;
  }
  Vec8 input[kLinesPerSubband];
  transposeLines(spectrum, first, 0, input);
  transposeLines(spectrum, first, 8, input + 8);
  for (int k = 16; k < kLinesPerSubband; ++k) {
    for (int lane = 0; lane < 8; ++lane) { input[k][lane] = spectrum[(first + lane) * kLinesPerSubband + k]; }
  }
  const Lanes8 subband = Lanes8{0, 1, 2, 3, 4, 5, 6, 7} + first;
  if (first < longSubbands) {
    // With the mixed flag the two lowest subbands are long blocks with the normal window; this holds for start
    // and stop blocks that carry the flag too, as in the standard's reference decoder.
    const float* own = tables.imdctWindows[info.blockType].data();
    if (first < normalWindowSubbands) {
      const float* normal = tables.imdctWindows[0].data();
      Vec8 window[36];
      for (int i = 0; i < 36; ++i) {
        window[i] = subband < normalWindowSubbands ? broadcast8(normal[i]) : broadcast8(own[i]);
      }
      inverseTransformLong(input, window, tables, block);
    } else {
      inverseTransformLong(input, own, tables, block);
    }
    if (first + 8 > longSubbands) {
      Vec8 shortBlock[36];
      inverseTransformShort(input, tables, shortBlock);
      for (int i = 0; i < 36; ++i) { block[i] = subband < longSubbands ? block[i] : shortBlock[i]; }
    }
  } else {
    inverseTransformShort(input, tables, block);
  }
  if (first + 8 > active) {
    for (int i = 0; i < 36; ++i) { block[i] = subband < active ? block[i] : Vec8{}; }
  }
}

}  // namespace

void HybridState::reset() {
  for (auto& values : overlap) { values.fill(0.0f); }
}

void HybridState::absorb(HybridState& other) {
  for (std::size_t t = 0; t < overlap.size(); ++t) {
    for (std::size_t subband = 0; subband < 32; ++subband) { overlap[t][subband] += other.overlap[t][subband]; }
  }
  other.reset();
}

MPEG_VECTOR_CLONES void runHybridFilterBank(float* spectrum, int lines, const GranuleChannel& info,
                                            const BandStarts& starts, int decodedSubbands, int subbands,
                                            const DecoderTables& tables, HybridState& state, SubbandSlot* slots) {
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
  const int longSubbands = shortBlocks ? (info.mixedBlock ? 2 : 0) : 32;
  const int normalWindowSubbands = info.windowSwitching && info.mixedBlock ? 2 : 0;
  // Frequency inversion: odd time samples of odd subbands change sign.
  const Vec8 inversion = {1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f};
  for (int first = 0; first < subbands; first += 8) {
    Vec8 block[36];
    transformGroup(spectrum, first, active, longSubbands, normalWindowSubbands, info, tables, block);
    for (int t = 0; t < 18; ++t) {
      float* overlap = state.overlap[t].data() + first;
      const Vec8 value = block[t] + load8(overlap);
      store8(slots[t].data() + first, (t & 1) != 0 ? value * inversion : value);
      store8(overlap, block[18 + t]);
    }
  }
  for (int subband = subbands; subband < 32; ++subband) {
    for (int t = 0; t < 18; ++t) { slots[t][subband] = 0.0f; }
  }
}

}  // namespace mpeg
