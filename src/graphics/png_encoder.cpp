// PNG encoding into memory.
#include "graphics/png_encoder.h"

#include <png.h>

#include <vector>

namespace graphics {
namespace {

// Turns raw pixels into a PNG held in a string. encodePng sets up libpng, then for each row
// unpacks every pixel through readPixel and unpackColour into a three-byte RGB buffer and hands
// that row over. libpng gives its output to appendBytes, whose io pointer is the very string
// encodePng returns. Header, rows and end must be written in that order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

std::uint32_t readPixel(const std::uint8_t* at, int bytesPerPixel) {
  std::uint32_t value = 0;
  // Low byte first in memory, so the loop starts from the last: the bytes 0x34 0x12 give 0x1234.
  for (int byte = bytesPerPixel - 1; byte >= 0; --byte) value = (value << 8) | at[byte];
  return value;
}

}  // namespace

std::optional<std::string> encodePng(const std::uint8_t* pixels, int width, int height, int pitch,
                                     const PixelFormat& format) {
  if (pixels == nullptr || width <= 0 || height <= 0) return std::nullopt;
  std::string file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  // Made before setjmp, because libpng reports errors by longjmp, which runs no destructors for
  // objects made later.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  // setjmp gives 0 at first; an error in a later libpng call lands here with another value.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return std::nullopt;
  }
  png_set_write_fn(png, &file, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
    for (int x = 0; x < width; ++x, in += format.bytesPerPixel) {
      const Rgb colour = unpackColour(format, readPixel(in, format.bytesPerPixel));
      row[static_cast<std::size_t>(x) * 3] = colour.r;
      row[static_cast<std::size_t>(x) * 3 + 1] = colour.g;
      row[static_cast<std::size_t>(x) * 3 + 2] = colour.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

}  // namespace graphics
