// Colour packing and unpacking for the three pixel layouts.
#include <gtest/gtest.h>

#include "graphics/pixel_format.h"
#include "graphics/surface.h"

namespace {

using graphics::PixelFormat;

// Checks how 8-bit channels are packed into 565, 555 and 888 pixels and read back from a surface.
// The layout's shifts and maxima are tested first, since packing and unpacking both depend on
// where a channel sits and how large it can be. Packing drops low bits, while reading scales a
// channel back up to 0..255, so a round trip need not return the original value.
TEST(PixelFormat, ShiftsAndMaximaFollowFromMasks) {
  const PixelFormat f565 = PixelFormat::rgb565();
  EXPECT_EQ(f565.redShift, 11);
  EXPECT_EQ(f565.greenShift, 5);
  EXPECT_EQ(f565.blueShift, 0);
  EXPECT_EQ(f565.redMax, 31u);
  EXPECT_EQ(f565.greenMax, 63u);
  EXPECT_EQ(PixelFormat::rgb555().greenMax, 31u);
  EXPECT_EQ(PixelFormat::rgb888().redMax, 255u);
}

TEST(PixelFormat, PackColourKeepsTopBitsAndClampsUnsigned) {
  struct Case {
    const char* name;
    PixelFormat format;
    int r, g, b;
    std::uint32_t pixel;
  };
  const Case cases[] = {
      {"565 white", PixelFormat::rgb565(), 255, 255, 255, 0xFFFF},
      {"565 red", PixelFormat::rgb565(), 255, 0, 0, 0xF800},
      {"555 white", PixelFormat::rgb555(), 255, 255, 255, 0x7FFF},
      {"555 red", PixelFormat::rgb555(), 255, 0, 0, 0x7C00},
      {"888", PixelFormat::rgb888(), 1, 2, 3, 0x010203},
      {"300 and -1 count as 255, blue 7 drops", PixelFormat::rgb565(), 300, -1, 7, 0xFFE0},
      {"no rounding", PixelFormat::rgb565(), 7, 3, 15, 0x0001},
  };
  for (const Case& c : cases) EXPECT_EQ(graphics::packColour(c.format, c.r, c.g, c.b), c.pixel) << c.name;
}

TEST(PixelFormat, ReadPixelColourScalesSixteenBitChannels) {
  graphics::Surface surface(2, 1, PixelFormat::rgb565());
  surface.setPixel(0, 0, 0xFFFF);
  // 0x0821 holds 1 in each channel: red 1 of 31 reads as 8, green 1 of 63 as 4.
  surface.setPixel(1, 0, 0x0821);
  EXPECT_EQ(graphics::readPixelColour(surface, 0, 0), (graphics::Rgb{255, 255, 255}));
  EXPECT_EQ(graphics::readPixelColour(surface, 1, 0), (graphics::Rgb{8, 4, 8}));
  // Column 2 is one past the right edge, where reading yields no colour.
  EXPECT_FALSE(graphics::readPixelColour(surface, 2, 0).has_value());

  graphics::Surface deep(1, 1, PixelFormat::rgb888());
  deep.setPixel(0, 0, 0x010203);
  EXPECT_EQ(graphics::readPixelColour(deep, 0, 0), (graphics::Rgb{1, 2, 3}));
}

}  // namespace
