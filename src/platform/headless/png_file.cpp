// PNG files of captured frames (libpng), and frame conversion to RGB.
#include <png.h>

#include <bit>
#include <cstdio>
#include <memory>

#include "platform/headless/headless_platform.h"

namespace platform {
namespace {

// Turns captured frames into packed RGB and moves such pixels to and from PNG files. frameToRgb
// passes each pixel through expandChannel with the frame's masks and yields width * height * 3
// bytes, the layout that writeRgbPng checks for and readRgbPng returns. In both file functions a
// libpng error jumps back to the setjmp, where the structs are freed and failure is returned. File
// closes the handle on every return, and its deleter is not called for a null handle.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Expands a masked channel to 8 bits by repeating its top bits, so full
// channels give 255 and empty ones 0.
std::uint8_t expandChannel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  // The bit count equals the channel's width only if the mask's bits are adjacent.
  const int bits = std::popcount(mask);
  std::uint32_t value = (pixel & mask) >> shift;
  // Wider channels keep their top 8 bits.
  if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
  std::uint32_t expanded = value << (8 - bits);
  // Fills the low bits with copies of the value: 5-bit 22 becomes 176, then 176 | 5 = 181, and 31
  // becomes 248 | 7 = 255. Narrow channels take several rounds.
  for (int filled = bits; filled < 8; filled += bits) expanded |= value << (8 - bits) >> filled;
  return static_cast<std::uint8_t>(expanded);
}

}  // namespace

std::vector<std::uint8_t> frameToRgb(const FrameView& frame) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* in = frame.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.pitch);
    for (int x = 0; x < frame.width; ++x, in += frame.bytesPerPixel) {
      // Pixels are read low byte first; a fourth byte, if there is one, is ignored.
      std::uint32_t pixel = frame.bytesPerPixel == 2 ? static_cast<std::uint32_t>(in[0] | (in[1] << 8))
                                                     : static_cast<std::uint32_t>(in[0] | (in[1] << 8) | (in[2] << 16));
      *out++ = expandChannel(pixel, frame.redMask);
      *out++ = expandChannel(pixel, frame.greenMask);
      *out++ = expandChannel(pixel, frame.blueMask);
    }
  }
  return rgb;
}

bool writeRgbPng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  // The row pointers below rely on this size.
  if (rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) return false;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 when first called; a libpng error in any later call comes back here with
  // another value.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::optional<std::vector<std::uint8_t>> readRgbPng(const std::string& path, int& width, int& height) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  // Declared before the setjmp, so that a jump back does not leave its scope without running its
  // destructor.
  std::vector<std::uint8_t> rgb;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // These four conversions bring palette, grey, 16-bit and transparent images to three bytes per
  // pixel, which the row stride below counts on. They must be set before the info is updated and
  // rows are read.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  // A failure before this point leaves the caller's width and height untouched; one while reading
  // rows leaves them set although no pixels are returned.
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y)
    png_read_row(png, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return rgb;
}

}  // namespace platform
