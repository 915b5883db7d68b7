// Polyphase synthesis: fast DCT, matrixing symmetries and the windowed sum (ISO/IEC 11172-3 2.4.3.2.2, A.2).
#include "mpeg/synthesis.h"

#include <algorithm>
#include <bit>

namespace mpeg {
namespace {

// The DCT below leaves its outputs in "split order": the even outputs of each level before the odd ones,
// recursively. splitPositions<N>()[i] is where output i of the size-N DCT ends up; known at compile time so that
// the index arithmetic disappears.
template <int kSize>
constexpr std::array<int, kSize> splitPositions() {
  std::array<int, kSize> positions{};
  if constexpr (kSize > 1) {
    constexpr int kHalf = kSize / 2;
    const std::array<int, kHalf> half = splitPositions<kHalf>();
    for (int i = 0; i < kHalf; ++i) {
      positions[2 * i] = half[i];
      positions[2 * i + 1] = kHalf + half[i];
    }
  }
  return positions;
}

// Unnormalised DCT-II X[i] = sum_k S[k] cos((2k + 1) i pi / 2N) in place, by the even/odd split of Lee: even
// outputs are the DCT of S[k] + S[N-1-k], odd outputs the sums of neighbours of the DCT of
// (S[k] - S[N-1-k]) / (2 cos((2k + 1) pi / 2N)). The halves are not interleaved: outputs stay in split order
// (DecoderTables::splitPositions), which saves a pass over the values at every level.
template <int kSize>
[[gnu::always_inline]] inline void discreteCosineTransform(float* values, const DecoderTables& tables) {
  if constexpr (kSize > 1) {
    constexpr int kHalf = kSize / 2;
    constexpr int kLevel = std::bit_width(static_cast<unsigned>(kSize)) - 1;
    const float* twiddles = tables.dctTwiddles[kLevel].data();
    float reversed[kHalf];
    for (int k = 0; k < kHalf; ++k) { reversed[k] = values[kSize - 1 - k]; }
    for (int k = 0; k < kHalf; ++k) {
      const float first = values[k];
      values[k] = first + reversed[k];
      values[kHalf + k] = (first - reversed[k]) * twiddles[k];
    }
    discreteCosineTransform<kHalf>(values, tables);
    discreteCosineTransform<kHalf>(values + kHalf, tables);
    // Odd output 2m + 1 is the sum of outputs m and m + 1 of the odd half, in natural order.
    constexpr std::array<int, kHalf> positions = splitPositions<kHalf>();
    float* odd = values + kHalf;
    for (int m = 0; m + 1 < kHalf; ++m) { odd[positions[m]] += odd[positions[m + 1]]; }
  }
}

// One output slot at size N = 32 >> shift. The standard's matrixing V[n] = sum_k cos((N/2 + n)(2k + 1) pi / 2N) S[k]
// (n < 2N) is the DCT X above read with symmetries: V[n] = X[N/2 + n] for n < N/2, V[N/2] = 0,
// V[n] = -X[3N/2 - n] up to 3N/2, V[n] = -X[n - 3N/2] beyond. The window sum over the standard's U vector
// becomes out[j] = sum_{k<16} D[32k + (j << shift)] * V_{t-k}[j + (k odd ? N : 0)], where V_{t-k} is the
// vector of k slots ago.
template <int kSize>
void synthesizeSlot(const float* subbands, std::array<std::array<std::array<float, 32>, 16>, 2>& planes, int slot,
                    const float* window, const DecoderTables& tables, float* output) {
  constexpr int kHalf = kSize / 2;
  float split[kSize];
  std::copy(subbands, subbands + kSize, split);
  discreteCosineTransform<kSize>(split, tables);
  constexpr std::array<int, kSize> positions = splitPositions<kSize>();
  auto x = [&](int i) { return split[positions[i]]; };
  float* own = planes[slot & 1][slot].data();
  float* other = planes[(slot & 1) ^ 1][slot].data();
  for (int j = 0; j < kHalf; ++j) {
    own[j] = x(kHalf + j);
    other[j] = -x(kHalf - j);
  }
  own[kHalf] = 0.0f;
  for (int j = kHalf + 1; j < kSize; ++j) { own[j] = -x(3 * kHalf - j); }
  for (int j = kHalf; j < kSize; ++j) { other[j] = -x(j - kHalf); }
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

void PolyphaseSynthesis::synthesize(const SubbandSlot* subbands, int slots, int shift, const DecoderTables& tables,
                                    float* output) {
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

}  // namespace mpeg
