// 3-byte pixels in vectors (GCC's and Clang's vector types, no
// processor-specific calls), for the 24-bit pixel loops. A block of Size
// pixels is three vectors of Size bytes. A pixel is keyed when its three
// bytes all match the key's; each byte is compared with the key's byte at
// its place, and the comparisons two bytes to either side, read from memory
// shifted, tell each byte whether its pixel's other bytes matched too, so
// the vectors need no shuffles and can be as wide as the processor's. Where
// the vector types are not used (the web build) the loops run pixel by pixel.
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

// The helpers below and the loops that use them are inlined into the
// kernels, so no vector crosses a call and the warning about how wide
// vectors would be passed does not apply, here and in the files that use
// them.
#pragma GCC diagnostic ignored "-Wpsabi"

// The widest vector and block (64 bytes), then a narrower one for what is left.
constexpr std::size_t kWide = 64;
constexpr std::size_t kNarrow = 16;

template <std::size_t Size>
struct Vectors {
  typedef std::uint8_t Bytes __attribute__((vector_size(Size)));
  typedef std::uint16_t Words __attribute__((vector_size(Size * 2)));
};

template <std::size_t Size>
[[gnu::always_inline]] inline typename Vectors<Size>::Bytes load(const std::uint8_t* bytes) {
  typename Vectors<Size>::Bytes vector;
  std::memcpy(&vector, bytes, Size);
  return vector;
}

template <std::size_t Size>
[[gnu::always_inline]] inline void store(std::uint8_t* bytes, typename Vectors<Size>::Bytes vector) {
  std::memcpy(bytes, &vector, Size);
}

// Ones on the first byte of every pixel: read from byte `offset` on, on the
// bytes whose place in their pixel is (3 - offset) % 3.
inline constexpr struct PixelStarts {
  constexpr PixelStarts() {
    for (std::size_t at = 0; at < sizeof bytes; ++at) bytes[at] = at % 3 == 0 ? 0xFF : 0;
  }
  std::uint8_t bytes[kWide + 3] = {};
} kPixelStarts;

// All ones on the bytes of a vector that have the place `InPixel` in their
// pixel, when its first byte has the place `Phase`.
template <std::size_t Size, std::size_t Phase, std::size_t InPixel>
[[gnu::always_inline]] inline typename Vectors<Size>::Bytes atPlace() {
  return load<Size>(kPixelStarts.bytes + (Phase + 3 - InPixel) % 3);
}

// A pixel value's three bytes over and over, made in registers from the
// places' masks (bytes written to memory and read back as a vector would
// wait for the writes).
struct PixelBytes {
  explicit PixelBytes(std::uint32_t pixel)
      : bytes{static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
              static_cast<std::uint8_t>(pixel >> 16)} {}
  // The bytes as they lie in a vector whose first byte has the place `Phase`.
  template <std::size_t Size, std::size_t Phase>
  [[gnu::always_inline]] typename Vectors<Size>::Bytes from() const {
    using Bytes = typename Vectors<Size>::Bytes;
    return (atPlace<Size, Phase, 0>() & (Bytes{} + bytes[0])) | (atPlace<Size, Phase, 1>() & (Bytes{} + bytes[1])) |
           (atPlace<Size, Phase, 2>() & (Bytes{} + bytes[2]));
  }
  std::uint8_t bytes[3];
};

// The bits where the byte `Shift` bytes on from each byte of the vector at
// `at` (whose first byte has the place `Phase` in its pixel) differs from
// the key's byte at its place.
template <std::size_t Size, std::size_t Phase, int Shift>
[[gnu::always_inline]] inline typename Vectors<Size>::Bytes differenceFromKey(const std::uint8_t* at,
                                                                              const PixelBytes& key) {
  return load<Size>(at + Shift) ^ key.template from<Size, (Phase + 3 + Shift) % 3>();
}

// All ones on each byte of a pixel equal to `key`, zeros elsewhere, for the
// vector at `at` whose first byte has the place `Phase` in its pixel: the
// differences of the pixel's three bytes from the key's, gathered on each
// of its bytes, are all zero. The bytes two to either side of the vector
// are read.
template <std::size_t Size, std::size_t Phase>
[[gnu::always_inline]] inline typename Vectors<Size>::Bytes keyedBytes(const std::uint8_t* at, const PixelBytes& key) {
  const auto before2 = differenceFromKey<Size, Phase, -2>(at, key);
  const auto before1 = differenceFromKey<Size, Phase, -1>(at, key);
  const auto after1 = differenceFromKey<Size, Phase, 1>(at, key);
  const auto after2 = differenceFromKey<Size, Phase, 2>(at, key);
  const auto pixelDifference =
      differenceFromKey<Size, Phase, 0>(at, key) | (atPlace<Size, Phase, 0>() & (after1 | after2)) |
      (atPlace<Size, Phase, 1>() & (before1 | after1)) | (atPlace<Size, Phase, 2>() & (before2 | before1));
  return reinterpret_cast<typename Vectors<Size>::Bytes>(pixelDifference == 0);
}

// `keyed` lanes from `below`, the others from `pixels`.
template <typename Bytes>
[[gnu::always_inline]] inline Bytes select(Bytes keyed, Bytes below, Bytes pixels) {
  return (keyed & below) | (~keyed & pixels);
}

// Writes at `out` what `step` gives for the three vectors of each block of
// Size pixels from pixel `x` on, while the block and the pixel after it lie
// in the first `width` (the key's comparisons reach two bytes past a block;
// `x` is at least 1 for those before it); gives the pixel where the blocks
// stop. A block is written after all of its vectors are worked out, so that
// `out` may be one of the rows read: what a block reads of the blocks next
// to it falls only on bytes whose pixel lies in the block.
template <std::size_t Size, typename Step>
[[gnu::always_inline]] inline std::size_t forEachBlock(std::uint8_t* out, std::size_t x, std::size_t width, Step step) {
  for (; x + Size < width; x += Size) {
    const std::size_t at = x * 3;
    const auto first = step.template operator()<0>(at);
    const auto second = step.template operator()<Size % 3>(at + Size);
    const auto third = step.template operator()<Size * 2 % 3>(at + Size * 2);
    store<Size>(out + at, first);
    store<Size>(out + at + Size, second);
    store<Size>(out + at + Size * 2, third);
  }
  return x;
}

#endif

}  // namespace graphics::pixel_vectors
