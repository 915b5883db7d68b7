// Bitmap file writer for fixtures.
#include "bmp_writer.h"

namespace fixtures {
namespace {

// Serialises a BmpFile into the bytes of a bitmap file and builds such descriptions from plain
// pixel arrays. rgbBmp and indexedBmp lay out bottom-up, padded pixel rows; writeBmp then adds the
// headers and palette without checking that the fields agree, so a caller can alter the
// description in between.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

std::size_t bmpRowStride(int bitsPerPixel, int width) {
  // Three 24-bit pixels are 72 bits, which round up to 3 words or 12 bytes.
  return (static_cast<std::size_t>(bitsPerPixel) * static_cast<std::size_t>(width) + 31) / 32 * 4;
}

std::string writeBmp(const BmpFile& file) {
  std::string header;
  const std::uint32_t headerSize = file.coreHeader ? 12 : 40;
  // An override changes just the number stored here; the layout that follows still depends on
  // coreHeader.
  put32(header, file.headerSize >= 0 ? static_cast<std::uint32_t>(file.headerSize) : headerSize);
  if (file.coreHeader) {
    put16(header, static_cast<std::uint32_t>(file.width));
    put16(header, static_cast<std::uint32_t>(file.height));
    put16(header, 1);
    put16(header, static_cast<std::uint32_t>(file.bitsPerPixel));
  } else {
    put32(header, static_cast<std::uint32_t>(file.width));
    // A negative height keeps its two's complement bits, which is how a top-down image is marked.
    put32(header, static_cast<std::uint32_t>(file.height));
    put16(header, 1);
    put16(header, static_cast<std::uint32_t>(file.bitsPerPixel));
    put32(header, file.compression);
    put32(header, static_cast<std::uint32_t>(file.pixelData.size()));
    put32(header, 2835);
    put32(header, 2835);
    put32(header, file.coloursUsed >= 0 ? static_cast<std::uint32_t>(file.coloursUsed)
                                        : static_cast<std::uint32_t>(file.palette.size()));
    put32(header, 0);
    for (std::uint32_t mask : file.bitFields) put32(header, mask);
  }
  for (std::uint32_t colour : file.palette) {
    // Colours are stored blue first. The 40-byte header form pads each entry to 4 bytes, the core
    // form does not.
    header += static_cast<char>(colour & 0xFF);
    header += static_cast<char>((colour >> 8) & 0xFF);
    header += static_cast<char>((colour >> 16) & 0xFF);
    if (!file.coreHeader) header += '\0';
  }
  // Computed once masks and palette are in `header`, so both count: a 16-colour image with the
  // 40-byte header gives 14 + 40 + 64 = 118. The 2 bytes of an "OH" prefix enter neither this
  // offset nor the file size.
  const std::uint32_t offset = file.pixelOffset >= 0 ? static_cast<std::uint32_t>(file.pixelOffset)
                                                     : static_cast<std::uint32_t>(14 + header.size());
  std::string out = file.ohPrefix ? "OH" : "";
  out += "BM";
  put32(out, static_cast<std::uint32_t>(14 + header.size() + file.pixelData.size()));
  put32(out, 0);
  put32(out, offset);
  out += header;
  out.append(file.pixelData.begin(), file.pixelData.end());
  return out;
}

// `rgb` must hold at least width * height entries, and neither dimension may be negative.
BmpFile rgbBmp(int width, int height, const std::vector<std::uint32_t>& rgb) {
  BmpFile file;
  file.width = width;
  file.height = height;
  file.bitsPerPixel = 24;
  const std::size_t stride = bmpRowStride(24, width);
  file.pixelData.assign(stride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour =
          rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      // Rows are stored bottom first: in a 2 by 2 image with stride 8, the top row starts at byte
      // 8. Padding keeps the zeros from assign.
      std::uint8_t* at =
          file.pixelData.data() + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
      at[0] = static_cast<std::uint8_t>(colour);
      at[1] = static_cast<std::uint8_t>(colour >> 8);
      at[2] = static_cast<std::uint8_t>(colour >> 16);
    }
  return file;
}

BmpFile indexedBmp(int bitsPerPixel, int width, int height, const std::vector<std::uint32_t>& palette,
                   const std::vector<std::uint8_t>& indices) {
  BmpFile file;
  file.width = width;
  file.height = height;
  file.bitsPerPixel = bitsPerPixel;
  file.palette = palette;
  const std::size_t stride = bmpRowStride(bitsPerPixel, width);
  file.pixelData.assign(stride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t index =
          indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel);
      std::uint8_t& byte = file.pixelData[static_cast<std::size_t>(height - 1 - y) * stride + bit / 8];
      // The leftmost pixel takes the highest bits. At 1 bit per pixel, x = 10 lands in byte 1 with
      // a shift of 5. Indices must fit in bitsPerPixel, as larger ones would spill into
      // neighbouring pixels.
      byte = static_cast<std::uint8_t>(byte | (index << (8 - bitsPerPixel - bit % 8)));
    }
  return file;
}

}  // namespace fixtures
