// Bitmap files (BMP, optionally run-length encoded and optionally preceded by
// "OH") decoded into in-memory bitmaps. Pure: bytes in, picture out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/bitmap.h"

namespace graphics {

// Bitmaps wider or taller than this, or with more pixels than
// kMaxBitmapPixels, are refused: nothing the game shows comes near them and
// a lying header could otherwise ask for any amount of memory.
inline constexpr int kMaxBitmapSide = 16384;
inline constexpr long long kMaxBitmapPixels = 16LL * 1024 * 1024;

// Nothing for a file that is not a bitmap this decoder can read: no "BM", a
// header field that points outside the file, an unsupported depth or
// compression, or pixel data shorter than the header says.
std::optional<Bitmap> decodeBitmapFile(std::span<const std::uint8_t> file);

// Expands RLE8 (compression 1) or RLE4 (compression 2) data into
// uncompressed rows of `stride` bytes in the file's bottom-up order; pixels
// that ends of line, the end of the bitmap or deltas skip stay 0. Stops at
// the end of the data.
std::vector<std::uint8_t> expandRunLengths(std::span<const std::uint8_t> data, int bitsPerPixel, int width, int height,
                                           std::size_t stride);

}  // namespace graphics
