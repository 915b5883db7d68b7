// Pixel loops that every frame runs over whole layers are also built for
// AVX2 and for AVX-512 (x86-64-v4), and the processor's best version is
// picked when the program starts (GCC's function clones; other compilers
// build the plain version only).
#pragma once

// Not under ThreadSanitizer: the clones' resolvers run before its runtime starts.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define MONOGATARI_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define MONOGATARI_VECTOR_CLONES
#endif
