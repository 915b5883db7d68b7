// Polyphase synthesis: fast DCT, matrixing symmetries and the windowed sum (ISO/IEC 11172-3 2.4.3.2.2, A.2).
#include "mpeg/synthesis.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "mpeg/float_vectors.h"

namespace mpeg {
namespace {

// The DCT below leaves its outputs in "split order": the even outputs of each level before the odd ones,
// recursively. Output i of the size-N DCT sits at position P_N(i), with P_1(0) = 0, P_N(2i) = P_(N/2)(i) and
// P_N(2i + 1) = N/2 + P_(N/2)(i); for N = 8 the positions hold X0 X4 X2 X6 X1 X5 X3 X7. The lane shuffles
// below are these positions, worked out for N = 8, 16 and 32.

// Butterflies of the blocks of 32 or 16 values (kBlock vectors) among kVectors: S[k] + S[N-1-k] and
// (S[k] - S[N-1-k]) * twiddle, eight k at a time.
template <int kBlock, int kVectors>
[[gnu::always_inline]] inline void splitBlocks(Vec8* values, const DecoderTables& tables) {
  constexpr int kHalf = kBlock / 2;
  const float* twiddles = tables.dctTwiddles[std::bit_width(static_cast<unsigned>(8 * kBlock)) - 1].data();
  for (int block = 0; block < kVectors; block += kBlock) {
    Vec8 low[kHalf];
    Vec8 high[kHalf];
    for (int i = 0; i < kHalf; ++i) {
      low[i] = values[block + i];
      high[i] = reversed8(values[block + kBlock - 1 - i]);
    }
    for (int i = 0; i < kHalf; ++i) {
      values[block + i] = low[i] + high[i];
      values[block + kHalf + i] = (low[i] - high[i]) * load8(twiddles + 8 * i);
    }
  }
}

// Unnormalised DCT-II X[i] = sum_k S[k] cos((2k + 1) i pi / 2N) in place, by the even/odd split of Lee: even
// outputs are the DCT of S[k] + S[N-1-k], odd outputs the sums of neighbours of the DCT of
// (S[k] - S[N-1-k]) / (2 cos((2k + 1) pi / 2N)). The halves are not interleaved: outputs stay in split order
// (above), which saves a pass over the values at every level.
//
// The values are N / 8 vectors. Every block of one level runs the same butterflies with the same twiddles, so
// the levels run one after the other over all blocks: first the butterflies from the largest blocks down, then
// the neighbour sums from the smallest blocks up. Each value goes through the same operations as in the
// recursive form. Blocks of 16 and 32 span whole vectors; blocks of 8, 4 and 2 lie inside one vector.
template <int kSize>
[[gnu::always_inline]] inline void discreteCosineTransform(Vec8* values, const DecoderTables& tables) {
  constexpr int kVectors = kSize / 8;
  if constexpr (kVectors == 4) { splitBlocks<4, kVectors>(values, tables); }
  if constexpr (kVectors >= 2) { splitBlocks<2, kVectors>(values, tables); }
  // Butterflies inside a vector for blocks of 8, 4 and 2: `low` and `high` bring S[k] and S[N-1-k] of each
  // block into the lanes of the odd half, whose results are taken from the difference.
  const float* t3 = tables.dctTwiddles[3].data();
  const Vec8 twiddles8 = {0, 0, 0, 0, t3[0], t3[1], t3[2], t3[3]};
  const float t40 = tables.dctTwiddles[2][0];
  const float t41 = tables.dctTwiddles[2][1];
  const Vec8 twiddles4 = {0, 0, t40, t41, 0, 0, t40, t41};
  const float t2 = tables.dctTwiddles[1][0];
  const Vec8 twiddles2 = {t2, t2, t2, t2, t2, t2, t2, t2};
  for (int v = 0; v < kVectors; ++v) {
    Vec8 x = values[v];
    Vec8 low = __builtin_shufflevector(x, x, 0, 1, 2, 3, 0, 1, 2, 3);
    Vec8 high = __builtin_shufflevector(x, x, 7, 6, 5, 4, 7, 6, 5, 4);
    x = __builtin_shufflevector(low + high, (low - high) * twiddles8, 0, 1, 2, 3, 12, 13, 14, 15);
    low = __builtin_shufflevector(x, x, 0, 1, 0, 1, 4, 5, 4, 5);
    high = __builtin_shufflevector(x, x, 3, 2, 3, 2, 7, 6, 7, 6);
    x = __builtin_shufflevector(low + high, (low - high) * twiddles4, 0, 1, 10, 11, 4, 5, 14, 15);
    low = __builtin_shufflevector(x, x, 0, 0, 2, 2, 4, 4, 6, 6);
    high = __builtin_shufflevector(x, x, 1, 1, 3, 3, 5, 5, 7, 7);
    x = __builtin_shufflevector(low + high, (low - high) * twiddles2, 0, 9, 2, 11, 4, 13, 6, 15);
    // Neighbour sums: odd output 2m + 1 of a block is the sum of outputs m and m + 1 of its odd half, which
    // sit at split positions; blocks of 4 (odd half 2, 3), then of 8 (odd half 4-7, positions 0 2 1 3).
    x = __builtin_shufflevector(x, x + __builtin_shufflevector(x, x, 0, 1, 3, 3, 4, 5, 7, 7), 0, 1, 10, 3, 4, 5, 14, 7);
    x = __builtin_shufflevector(x, x + __builtin_shufflevector(x, x, 0, 1, 2, 3, 6, 7, 5, 7), 0, 1, 2, 3, 12, 13, 14,
                                7);
    values[v] = x;
  }
  // Blocks of 16: the odd half is the second vector, positions 0 4 2 6 1 5 3 7.
  for (int v = 1; v < kVectors; v += 2) {
    const Vec8 odd = values[v];
    values[v] = __builtin_shufflevector(odd, odd + __builtin_shufflevector(odd, odd, 4, 5, 6, 7, 2, 3, 1, 7), 8, 9, 10,
                                        11, 12, 13, 14, 7);
  }
  // The block of 32: positions 0 8 4 12 2 10 6 14 1 9 5 13 3 11 7 15 over the last two vectors.
  if constexpr (kVectors == 4) {
    const Vec8 first = values[2];
    const Vec8 second = values[3];
    values[2] = first + second;
    values[3] = __builtin_shufflevector(second, second + __builtin_shufflevector(first, first, 4, 5, 6, 7, 2, 3, 1, 7),
                                        8, 9, 10, 11, 12, 13, 14, 7);
  }
}

// Writes V[0..N) of one slot to `own` and V[N..2N) to `other` from the DCT outputs in split order (the
// symmetries are those of synthesizeSlot below). `own` takes the odd split positions: its first half directly,
// then 0 and the first half mirrored and negated. `other` takes the even ones, negated, mirrored about N/2,
// with -X[N/2] (split position 1) first. All of it is lane shuffles and sign changes.
template <int kSize>
[[gnu::always_inline]] inline void storeMatrixed(const Vec8* split, float* own, float* other) {
  const Vec8 zero = {};
  // Indices 0, 15, 14 ... 9: lane 0 of the first operand, then lanes 7 down to 1 of the second (a mirror with
  // one value in front).
  if constexpr (kSize == 32) {
    const Vec8 oddFirst = __builtin_shufflevector(split[0], split[2], 1, 9, 5, 13, 3, 11, 7, 15);
    const Vec8 oddSecond = __builtin_shufflevector(split[1], split[3], 1, 9, 5, 13, 3, 11, 7, 15);
    const Vec8 evenFirst = __builtin_shufflevector(split[0], split[2], 0, 8, 4, 12, 2, 10, 6, 14);
    const Vec8 evenSecond = __builtin_shufflevector(split[1], split[3], 0, 8, 4, 12, 2, 10, 6, 14);
    const Vec8 own0 = __builtin_shufflevector(oddFirst, oddSecond, 0, 1, 8, 9, 2, 3, 10, 11);
    const Vec8 own1 = __builtin_shufflevector(oddFirst, oddSecond, 4, 5, 12, 13, 6, 7, 14, 15);
    const Vec8 even0 = __builtin_shufflevector(evenFirst, evenSecond, 0, 1, 8, 9, 2, 3, 10, 11);
    const Vec8 even1 = __builtin_shufflevector(evenFirst, evenSecond, 4, 5, 12, 13, 6, 7, 14, 15);
    store8(own, own0);
    store8(own + 8, own1);
    store8(own + 16, __builtin_shufflevector(zero, -own1, 0, 15, 14, 13, 12, 11, 10, 9));
    store8(own + 24, __builtin_shufflevector(-own1, -own0, 0, 15, 14, 13, 12, 11, 10, 9));
    store8(other, __builtin_shufflevector(-own0, -even1, 0, 15, 14, 13, 12, 11, 10, 9));
    store8(other + 8, __builtin_shufflevector(-even1, -even0, 0, 15, 14, 13, 12, 11, 10, 9));
    store8(other + 16, -even0);
    store8(other + 24, -even1);
  } else if constexpr (kSize == 16) {
    const Vec8 own0 = __builtin_shufflevector(split[0], split[1], 1, 9, 5, 13, 3, 11, 7, 15);
    const Vec8 even0 = __builtin_shufflevector(split[0], split[1], 0, 8, 4, 12, 2, 10, 6, 14);
    store8(own, own0);
    store8(own + 8, __builtin_shufflevector(zero, -own0, 0, 15, 14, 13, 12, 11, 10, 9));
    store8(other, __builtin_shufflevector(-own0, -even0, 0, 15, 14, 13, 12, 11, 10, 9));
    store8(other + 8, -even0);
  } else {
    const Vec8 values = split[0];
    const Vec8 mixed = __builtin_shufflevector(values, -values, 1, 5, 3, 7, 0, 15, 11, 13);
    store8(own, __builtin_shufflevector(mixed, zero, 0, 1, 2, 3, 8, 5, 6, 7));
    store8(other, __builtin_shufflevector(-values, -values, 1, 6, 2, 4, 0, 4, 2, 6));
  }
}

// One output slot at size N = 32 >> shift. The standard's matrixing V[n] = sum_k cos((N/2 + n)(2k + 1) pi / 2N) S[k]
// (n < 2N) is the DCT X above read with symmetries: V[n] = X[N/2 + n] for n < N/2, V[N/2] = 0,
// V[n] = -X[3N/2 - n] up to 3N/2, V[n] = -X[n - 3N/2] beyond. The window sum over the standard's U vector
// becomes out[j] = sum_{k<16} D[32k + (j << shift)] * V_{t-k}[j + (k odd ? N : 0)], where V_{t-k} is the
// vector of k slots ago.
template <int kSize>
[[gnu::always_inline]] inline void synthesizeSlot(const float* subbands,
                                                  std::array<std::array<std::array<float, 32>, 16>, 2>& planes,
                                                  int slot, const float* window, const DecoderTables& tables,
                                                  float* output) {
  Vec8 vectors[kSize / 8];
  std::memcpy(vectors, subbands, sizeof vectors);
  discreteCosineTransform<kSize>(vectors, tables);
  storeMatrixed<kSize>(vectors, planes[slot & 1][slot].data(), planes[(slot & 1) ^ 1][slot].data());
  const auto& plane = planes[slot & 1];
  // Two partial sums (even and odd k) halve the chains of dependent additions.
  float evenSums[kSize] = {};
  float oddSums[kSize] = {};
  for (int k = 0; k < 16; k += 2) {
    const float* evenValues = plane[(slot - k) & 15].data();
    const float* oddValues = plane[(slot - k - 1) & 15].data();
    const float* evenCoefficients = window + k * kSize;
    const float* oddCoefficients = evenCoefficients + kSize;
    for (int j = 0; j < kSize; ++j) {
      evenSums[j] += evenCoefficients[j] * evenValues[j];
      oddSums[j] += oddCoefficients[j] * oddValues[j];
    }
  }
  for (int j = 0; j < kSize; ++j) { output[j] = evenSums[j] + oddSums[j]; }
}

}  // namespace

void PolyphaseSynthesis::reset() {
  for (auto& plane : planes_) {
    for (auto& values : plane) { values.fill(0.0f); }
  }
  slot_ = 0;
}

MPEG_VECTOR_CLONES void PolyphaseSynthesis::synthesize(const SubbandSlot* subbands, int slots, int shift,
                                                       const DecoderTables& tables, float* output) {
  const float* window = tables.synthesisWindows[shift].data();
  const int size = 32 >> shift;
  for (int t = 0; t < slots; ++t) {
    slot_ = (slot_ + 1) & 15;
    float* out = output + t * size;
    if (shift == 0) {
      synthesizeSlot<32>(subbands[t].data(), planes_, slot_, window, tables, out);
    } else if (shift == 1) {
      synthesizeSlot<16>(subbands[t].data(), planes_, slot_, window, tables, out);
    } else {
      synthesizeSlot<8>(subbands[t].data(), planes_, slot_, window, tables, out);
    }
  }
}

// Limits as pcmSampleFromWindowSum, lane by lane (a NaN also comes out as -32768), then truncation.
namespace {
[[gnu::always_inline]] inline Lanes8 pcmLanes(Vec8 sums) {
  const Vec8 high = {32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f};
  const Vec8 low = -high - 1.0f;
  const Vec8 limited = high < sums ? high : sums;
  return __builtin_convertvector(low < limited ? limited : low, Lanes8);
}
}  // namespace

MPEG_VECTOR_CLONES void convertToPcm(const float* first, const float* second, std::size_t count,
                                     std::int16_t* samples) {
  using Samples8 = std::int16_t __attribute__((vector_size(16)));
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const Lanes8 left = pcmLanes(load8(first + i));
    if (second == nullptr) {
      const Samples8 values = __builtin_convertvector(left, Samples8);
      std::memcpy(samples + i, &values, sizeof values);
    } else {
      const Lanes8 right = pcmLanes(load8(second + i));
      const Samples8 front =
          __builtin_convertvector(__builtin_shufflevector(left, right, 0, 8, 1, 9, 2, 10, 3, 11), Samples8);
      const Samples8 back =
          __builtin_convertvector(__builtin_shufflevector(left, right, 4, 12, 5, 13, 6, 14, 7, 15), Samples8);
      std::memcpy(samples + 2 * i, &front, sizeof front);
      std::memcpy(samples + 2 * i + 8, &back, sizeof back);
    }
  }
  for (; i < count; ++i) {
    if (second == nullptr) {
      samples[i] = pcmSampleFromWindowSum(first[i]);
    } else {
      samples[2 * i] = pcmSampleFromWindowSum(first[i]);
      samples[2 * i + 1] = pcmSampleFromWindowSum(second[i]);
    }
  }
}

}  // namespace mpeg
