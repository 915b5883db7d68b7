// Five 3-byte pixels held in one 16-byte vector (GCC's and Clang's vector
// types, no processor-specific calls), for the 24-bit pixel loops: a pixel
// is keyed when all three of its bytes match the key's, which the byte
// shuffles spread over the pixel. Where the vector types are not used (the
// web build) the loops run pixel by pixel alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#define MONOGATARI_PIXEL_VECTORS 1
#endif

namespace graphics::pixel_vectors {

// A 3-byte pixel as the low bytes of a value.
inline std::uint32_t pixel24(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16));
}

inline void storePixel24(std::uint8_t* bytes, std::uint32_t pixel) {
  bytes[0] = static_cast<std::uint8_t>(pixel);
  bytes[1] = static_cast<std::uint8_t>(pixel >> 8);
  bytes[2] = static_cast<std::uint8_t>(pixel >> 16);
}

#ifdef MONOGATARI_PIXEL_VECTORS

using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Words = std::uint16_t __attribute__((vector_size(32)));

constexpr std::size_t kPixels = 5;
constexpr std::size_t kBytes = kPixels * 3;

// Pixels [x, x + 5) are read as a whole vector, which reaches one byte
// into the next pixel: x + 6 pixels must lie in the row.
inline bool fitsVector(std::size_t x, std::size_t width) { return x + kPixels + 1 <= width; }

inline Bytes load(const std::uint8_t* bytes) {
  Bytes vector;
  std::memcpy(&vector, bytes, sizeof vector);
  return vector;
}

// The five pixels' bytes only, so that the next pixel's first byte is never
// written (the next step reads it), as two 8-byte words that share a byte:
// straight from the register, where a 15-byte copy would go through memory.
inline void store(std::uint8_t* bytes, Bytes vector) {
  using Halves = std::uint64_t __attribute__((vector_size(16)));
  const Bytes upper = __builtin_shufflevector(vector, vector, 7, 8, 9, 10, 11, 12, 13, 14, 7, 8, 9, 10, 11, 12, 13, 14);
  const std::uint64_t low = reinterpret_cast<Halves>(vector)[0];
  const std::uint64_t high = reinterpret_cast<Halves>(upper)[0];
  std::memcpy(bytes, &low, 8);
  std::memcpy(bytes + 7, &high, 8);
}

// The key's three bytes over and over, as the pixels lie.
inline Bytes pattern(std::uint32_t pixel) {
  Bytes vector;
  for (std::size_t byte = 0; byte < sizeof vector; ++byte)
    vector[byte] = static_cast<std::uint8_t>(pixel >> (8 * (byte % 3)));
  return vector;
}

// All ones on each byte of a pixel equal to the key, zeros elsewhere.
inline Bytes keyedBytes(Bytes pixels, Bytes keyPattern) {
  const Bytes equal = reinterpret_cast<Bytes>(pixels == keyPattern);
  const Bytes first = __builtin_shufflevector(equal, equal, 0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15);
  const Bytes second = __builtin_shufflevector(equal, equal, 1, 1, 1, 4, 4, 4, 7, 7, 7, 10, 10, 10, 13, 13, 13, 15);
  const Bytes third = __builtin_shufflevector(equal, equal, 2, 2, 2, 5, 5, 5, 8, 8, 8, 11, 11, 11, 14, 14, 14, 15);
  return first & second & third;
}

// `keyed` lanes from `below`, the others from `pixels`.
inline Bytes select(Bytes keyed, Bytes below, Bytes pixels) { return (keyed & below) | (~keyed & pixels); }

#endif

}  // namespace graphics::pixel_vectors
