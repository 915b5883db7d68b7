// Pixel layouts of the display and the conversions between 8-bit RGB and
// display pixels.
#pragma once

#include <cstdint>

namespace graphics {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PixelFormat {
  std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
  std::int32_t redShift = 0, greenShift = 0, blueShift = 0;
  std::uint32_t redMax = 0, greenMax = 0, blueMax = 0;
  int bytesPerPixel = 2;

  // Shifts and maxima follow from the masks.
  static PixelFormat fromMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int bytesPerPixel);
  static PixelFormat rgb565() { return fromMasks(0xF800, 0x07E0, 0x001F, 2); }
  static PixelFormat rgb555() { return fromMasks(0x7C00, 0x03E0, 0x001F, 2); }
  static PixelFormat rgb888() { return fromMasks(0xFF0000, 0x00FF00, 0x0000FF, 3); }
  friend bool operator==(const PixelFormat&, const PixelFormat&) = default;
};

// Keeps the top bits of each 8-bit channel, no rounding; inputs above 255
// (and negative ones, compared unsigned) count as 255.
std::uint32_t packColour(const PixelFormat& format, int r, int g, int b);
inline std::uint32_t packColour(const PixelFormat& format, Rgb colour) {
  return packColour(format, colour.r, colour.g, colour.b);
}

// Channels of a pixel value back to 8 bits: at 24 bits the channel as it is,
// at 16 bits scaled by 255 / max with integer division.
Rgb unpackColour(const PixelFormat& format, std::uint32_t pixel);

}  // namespace graphics
