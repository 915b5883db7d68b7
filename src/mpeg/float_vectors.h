// Eight-float vectors of the vector extensions of GCC and clang for the filter banks, and the processor targets
// their hottest routines are also built for. Every lane runs the same operations in the same order as the
// scalar formula it stands for, so results do not depend on the target: the vectors only run lanes side by side.
#pragma once

#include <cstdint>
#include <cstring>

namespace mpeg {

using Vec8 = float __attribute__((vector_size(32)));
using Lanes8 = std::int32_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Vec8 load8(const float* values) {
  Vec8 vector;
  std::memcpy(&vector, values, sizeof vector);
  return vector;
}

[[gnu::always_inline]] inline void store8(float* values, Vec8 vector) { std::memcpy(values, &vector, sizeof vector); }

[[gnu::always_inline]] inline Vec8 reversed8(Vec8 vector) {
  return __builtin_shufflevector(vector, vector, 7, 6, 5, 4, 3, 2, 1, 0);
}

}  // namespace mpeg

// GCC function clones: the routine is built for AVX-512, AVX2 and the baseline, and the processor's best version
// is picked when the program starts (other compilers build the baseline only). Not under ThreadSanitizer: the
// clones' resolvers run before its runtime starts.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define MPEG_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define MPEG_VECTOR_CLONES
#endif
