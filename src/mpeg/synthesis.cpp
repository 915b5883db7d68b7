// Polyphase synthesis: fast DCT, matrixing symmetries and the windowed sum (ISO/IEC 11172-3 2.4.3.2.2, A.2).
#include "mpeg/synthesis.h"

#include <bit>

namespace mpeg {
namespace {

// Unnormalised DCT-II X[i] = sum_k S[k] cos((2k + 1) i pi / 2N) by the even/odd split of Lee:
// even outputs are the DCT of S[k] + S[N-1-k], odd outputs the sums of neighbours of the DCT of
// (S[k] - S[N-1-k]) / (2 cos((2k + 1) pi / 2N)).
// Inlined whole, so that the small arrays of the recursion stay in registers.
template <int kSize>
[[gnu::always_inline]] inline void discreteCosineTransform(const float* input, float* output,
                                                           const DecoderTables& tables) {
    if constexpr (kSize == 1) {
        output[0] = input[0];
    } else {
        constexpr int kHalf = kSize / 2;
        const float* twiddles = tables.dctTwiddles[std::bit_width(static_cast<unsigned>(kSize)) - 1].data();
        float sums[kHalf];
        float differences[kHalf];
        for (int k = 0; k < kHalf; ++k) {
            sums[k] = input[k] + input[kSize - 1 - k];
            differences[k] = (input[k] - input[kSize - 1 - k]) * twiddles[k];
        }
        float even[kHalf];
        float odd[kHalf + 1];
        discreteCosineTransform<kHalf>(sums, even, tables);
        discreteCosineTransform<kHalf>(differences, odd, tables);
        odd[kHalf] = 0.0f;
        for (int m = 0; m < kHalf; ++m) {
            output[2 * m] = even[m];
            output[2 * m + 1] = odd[m] + odd[m + 1];
        }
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
    float x[kSize];
    discreteCosineTransform<kSize>(subbands, x, tables);
    float* own = planes[slot & 1][slot].data();
    float* other = planes[(slot & 1) ^ 1][slot].data();
    for (int j = 0; j < kHalf; ++j) {
        own[j] = x[kHalf + j];
        other[j] = -x[kHalf - j];
    }
    own[kHalf] = 0.0f;
    for (int j = kHalf + 1; j < kSize; ++j) {
        own[j] = -x[3 * kHalf - j];
    }
    for (int j = kHalf; j < kSize; ++j) {
        other[j] = -x[j - kHalf];
    }
    const auto& plane = planes[slot & 1];
    float sums[kSize] = {};
    for (int k = 0; k < 16; ++k) {
        const float* values = plane[(slot - k) & 15].data();
        const float* coefficients = window + k * kSize;
        for (int j = 0; j < kSize; ++j) {
            sums[j] += coefficients[j] * values[j];
        }
    }
    for (int j = 0; j < kSize; ++j) {
        output[j] = sums[j];
    }
}

}  // namespace

void PolyphaseSynthesis::reset() {
    for (auto& plane : planes_) {
        for (auto& values : plane) {
            values.fill(0.0f);
        }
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
