// Writes bitmap files field by field, so fixtures can also carry headers
// that lie about their contents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct BmpFile {
  int width = 0;
  int height = 0;  // stored as written; negative means top-down
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;
  bool coreHeader = false;  // the 12-byte header with 3-byte colour entries
  bool ohPrefix = false;
  std::vector<std::uint32_t> palette;    // 0xRRGGBB
  std::vector<std::uint32_t> bitFields;  // red, green, blue masks after a 40-byte header
  std::vector<std::uint8_t> pixelData;   // exactly as stored
  // Overrides of header fields, for files that lie; -1 keeps the true value.
  long long pixelOffset = -1;
  long long headerSize = -1;
  long long coloursUsed = -1;
};

std::string writeBmp(const BmpFile& file);

// Bytes per stored row: bits * width rounded up to whole 32-bit words.
std::size_t bmpRowStride(int bitsPerPixel, int width);

// Uncompressed 24-bit bitmap of `rgb` (0xRRGGBB, top row first).
BmpFile rgbBmp(int width, int height, const std::vector<std::uint32_t>& rgb);
// Uncompressed 1-, 4- or 8-bit bitmap of colour indices (top row first).
BmpFile indexedBmp(int bitsPerPixel, int width, int height, const std::vector<std::uint32_t>& palette,
                   const std::vector<std::uint8_t>& indices);

}  // namespace fixtures
