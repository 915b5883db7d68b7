// Channel masks, shifts and colour packing.
#include "graphics/pixel_format.h"

#include <bit>

namespace graphics {
namespace {

// An empty mask gets shift 0, since countr_zero would return 32 and shifting a 32-bit value by 32
// is undefined.
std::int32_t lowestBit(std::uint32_t mask) { return mask == 0 ? 0 : std::countr_zero(mask); }
int highestBit(std::uint32_t mask) { return mask == 0 ? -1 : 31 - std::countl_zero(mask); }

std::uint32_t packChannel(std::uint32_t mask, int value) {
  std::uint32_t input = static_cast<std::uint32_t>(value);
  if (input > 255) input = 255;
  int top = highestBit(mask);
  if (top < 0) return 0;
  // Lines up bit 7 of the input with the mask's highest bit; the mask then drops the low bits. For
  // 0x07E0 top is 10, so 255 becomes 0x7F8 and then 0x7E0; for 0x001F top is 4, so 255 >> 3 gives
  // 31.
  std::uint32_t placed = top + 1 < 8 ? input >> (7 - top) : input << (top - 7);
  return placed & mask;
}

std::uint8_t unpackChannel(std::uint32_t pixel, std::uint32_t mask, std::int32_t shift, std::uint32_t max,
                           int bytesPerPixel) {
  std::uint32_t value = (pixel & mask) >> shift;
  // The max test avoids dividing by zero for an empty mask. A five-bit 16 gives 16 * 255 / 31 =
  // 131, which packs back to 16.
  if (bytesPerPixel == 2 && max != 0) value = value * 255 / max;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

PixelFormat PixelFormat::fromMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int bytesPerPixel) {
  PixelFormat format;
  format.redMask = red;
  format.greenMask = green;
  format.blueMask = blue;
  format.redShift = lowestBit(red);
  format.greenShift = lowestBit(green);
  format.blueShift = lowestBit(blue);
  // The largest value the shifted channel can hold, 31 for 0xF800; unpackChannel divides by it.
  format.redMax = red >> format.redShift;
  format.greenMax = green >> format.greenShift;
  format.blueMax = blue >> format.blueShift;
  format.bytesPerPixel = bytesPerPixel;
  return format;
}

std::uint32_t packColour(const PixelFormat& format, int r, int g, int b) {
  return packChannel(format.redMask, r) | packChannel(format.greenMask, g) | packChannel(format.blueMask, b);
}

Rgb unpackColour(const PixelFormat& format, std::uint32_t pixel) {
  return {unpackChannel(pixel, format.redMask, format.redShift, format.redMax, format.bytesPerPixel),
          unpackChannel(pixel, format.greenMask, format.greenShift, format.greenMax, format.bytesPerPixel),
          unpackChannel(pixel, format.blueMask, format.blueShift, format.blueMax, format.bytesPerPixel)};
}

}  // namespace graphics
