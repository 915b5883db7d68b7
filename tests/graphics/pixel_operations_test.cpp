// The pixel rules: blend weights and halvings, shade and tint levels, at 16
// bits in both layouts and at 24 bits.
#include "graphics/pixel_operations.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using graphics::PixelFormat;
using graphics::Rect;
using graphics::Surface;

// Builds surfaces of flat or random pixels, runs a blend, shade, tint, cross-fade or wipe over
// them, and reads the pixels back against values fixed by hand or worked out by a plain loop in
// the test. The pixel given to `filled` is already in the format's own layout, so white is 0xFFFF
// at 565 but 0x7FFF at 555. The random tests seed their generators with constants, so a failing
// case comes back on the next run. Where an operation writes over one of its inputs, copies and
// expected pixels are taken first, and that order has to stay.
Surface filled(int width, int height, const PixelFormat& format, std::uint32_t pixel) {
  Surface surface(width, height, format);
  graphics::fillRect(surface, Rect{0, 0, width, height}, pixel);
  return surface;
}

// The pairs fit (percent * 32 + 50) / 100, cut toward zero: 2 gives 114 / 100 = 1, 99 gives 3218 /
// 100 = 32 and -10 gives -270 / 100 = -2. Nothing is clamped, so 104 comes out above the full
// weight of 32.
TEST(BlendSurface, WeightsFromPercent) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {50, 16}, {99, 32}, {100, 32}, {104, 33}, {-10, -2}};
  for (auto [percent, weight] : cases) EXPECT_EQ(graphics::blendWeight(percent), weight) << percent;
}

// Each halving drops a channel's lowest bit. At 75% red goes 31, 15, 7 and 15 + 7 = 22, green goes
// 63, 31, 15 and 31 + 15 = 46, which packs to 0xB5D6. At 4% a 5-bit channel reaches 0 after five
// halvings, so 555 stays black.
TEST(BlendSurface, WhiteOntoBlackAtSixteenBits) {
  const struct {
    const char* layout;
    PixelFormat format;
    int percent;
    std::uint32_t expected;
  } cases[] = {
      {"565", PixelFormat::rgb565(), 50, 0x7BEF},   // L = 16: one halving of each
      {"565", PixelFormat::rgb565(), 4, 0x0020},    // L = 1: five halvings leave green's 1
      {"565", PixelFormat::rgb565(), 100, 0xFFFF},  // L = 32: copied
      {"565", PixelFormat::rgb565(), 75, 0xB5D6},   // L = 24: half(half(s) + half(d)) + half(s)
      {"565", PixelFormat::rgb565(), 1, 0x0000},    // L = 0: nothing drawn
      {"565", PixelFormat::rgb565(), 110, 0x0000},  // L = 35: nothing drawn
      {"555", PixelFormat::rgb555(), 50, 0x3DEF},  {"555", PixelFormat::rgb555(), 4, 0x0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " at " + std::to_string(c.percent) + "%");
    // Odd width: the last pixel of each row is handled alone.
    Surface destination = filled(5, 2, c.format, 0);
    // The three masks together make white in either layout. The key 0x1234 matches no source
    // pixel, so the weight alone decides the result.
    const Surface source = filled(5, 2, c.format, c.format.redMask | c.format.greenMask | c.format.blueMask);
    graphics::blendSurface(destination, 0, source, c.percent, 0x1234);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(destination.pixel(x, 1), c.expected) << "x = " << x;
  }
}

// At 100 percent an unkeyed pixel is copied, so the black ones have to read 0. Pixel 0 is keyed
// and its partner 1 is not, which fails if a pair is skipped or copied as one.
TEST(BlendSurface, KeyedSourcePixelsLeaveTheDestination) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    const std::uint32_t key = packColour(format, 255, 255, 255);
    Surface source = filled(5, 1, format, key);
    source.setPixel(1, 0, packColour(format, 0, 0, 0));  // the second pixel of a pair
    source.setPixel(4, 0, packColour(format, 0, 0, 0));  // the lone last pixel
    Surface destination = filled(5, 1, format, packColour(format, 200, 100, 40));
    graphics::blendSurface(destination, 0, source, 100, key);
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(destination.pixel(x, 0), x == 1 || x == 4 ? 0u : packColour(format, 200, 100, 40)) << x;
  }
}

// The byte pairs each add up to 0x100 (0xF0 + 0x10, 0xE0 + 0x20, 0xD0 + 0x30), so an even mix
// gives 0x80 in every channel.
TEST(BlendSurface, TwentyFourBitsWeighsEveryByte) {
  const PixelFormat format = PixelFormat::rgb888();
  Surface destination = filled(3, 1, format, 0x102030);
  const Surface source = filled(3, 1, format, 0xF0E0D0);
  graphics::blendSurface(destination, 0, source, 50, 0);  // L = 16
  EXPECT_EQ(destination.pixel(2, 0), 0x808080u);
  Surface second = filled(1, 1, format, 0x000000);
  graphics::blendSurface(second, 0, filled(1, 1, format, 0xFFFFFF), 7, 0);  // L = 2: 255 * 2 / 32 = 15
  EXPECT_EQ(second.pixel(0, 0), 0x0F0F0Fu);
}

// Random 24-bit rows holding the key, pixels one byte off it and others, at
// widths that end inside and just past the loops' blocks, with the first
// and the last pixel keyed: each weight against the rule worked out one byte
// at a time.
TEST(BlendSurface, TwentyFourBitsAtEveryWeightMatchesTheRuleByteByByte) {
  const PixelFormat format = PixelFormat::rgb888();
  std::mt19937 random(24);
  const std::uint32_t key = 0x20FF40;
  for (int percent = 2; percent <= 100; ++percent) {
    const int weight = graphics::blendWeight(percent);
    // Neighbouring percentages can share a weight: 2, 3 and 4 give 1, and 5 is the first to give
    // 2. Running the first of each group is enough to cover the weights 1 to 32.
    if (percent > 2 && weight == graphics::blendWeight(percent - 1)) continue;
    for (const int width : {1, 17, 66, 130, 641}) {
      SCOPED_TRACE("weight " + std::to_string(weight) + ", width " + std::to_string(width));
      Surface source(width, 3, format);
      // One row more than the source, which is laid from row 1, so row 0 has to come through
      // unchanged.
      Surface destination(width, 4, format);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < width; ++x) {
          destination.setPixel(x, y, random() & 0xFFFFFF);
          if (y == 3) continue;
          // One flipped bit leaves two of the three bytes equal to the key, so a comparison that
          // left out a byte would drop some of these pixels.
          const std::uint32_t near[] = {key, key ^ (1u << (random() % 24)),
                                        static_cast<std::uint32_t>(random() & 0xFFFFFF)};
          source.setPixel(x, y, x == 0 || x == width - 1 ? key : near[random() % 3]);
        }
      Surface expected = destination;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) {
          const std::uint32_t over = source.pixel(x, y);
          if (over == key) continue;
          const std::uint32_t below = expected.pixel(x + 0, y + 1);
          std::uint32_t blended = 0;
          for (int byte = 0; byte < 3; ++byte) {
            const std::uint32_t s = (over >> (8 * byte)) & 0xFF;
            const std::uint32_t d = (below >> (8 * byte)) & 0xFF;
            // The products are added before the one division. With weight 1, s = 255 and d = 31
            // this gives (255 + 961) / 32 = 38, while dividing each part first would give 7 + 30 =
            // 37. The weight is 1 to 32 here, so 32 - weight cannot fall below 0 and wrap.
            blended |= ((weight * s + (32 - weight) * d) / 32) << (8 * byte);
          }
          expected.setPixel(x, y + 1, blended);
        }
      graphics::blendSurface(destination, 1, source, percent, key);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(destination.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
    }
  }
}

// The level counts the quarters of the original that remain: at 0 white shades to black and black
// tints to white, at 4 both stay as they were. Levels below 0 are expected to act as 0, and those
// above 4 as 4.
struct LevelCase {
  int level;
  std::uint32_t shadedWhite;  // shadeRect of white
  std::uint32_t tintedBlack;  // tintRect of black
};

// At level 1 shading takes 31 to 7 and 63 to 15 (0x39E7), while tinting sets the top two bits of a
// channel, 24 or 48 (0xC618). At level 3 white loses its quarter, 31 - 7 = 24 and 63 - 15 = 48, so
// the result is not the 22 and 46 of a half plus a quarter.
TEST(ShadeAndTint, LevelsAtFiveSixFive) {
  const LevelCase cases[] = {
      {-1, 0x0000, 0xFFFF}, {0, 0x0000, 0xFFFF}, {1, 0x39E7, 0xC618}, {2, 0x7BEF, 0x8410},
      {3, 0xC618, 0x4208},  {4, 0xFFFF, 0x0000}, {9, 0xFFFF, 0x0000},
  };
  const PixelFormat format = PixelFormat::rgb565();
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Surface white = filled(7, 3, format, 0xFFFF);
    graphics::shadeRect(white, Rect{1, 1, 5, 1}, c.level);
    Surface black = filled(7, 3, format, 0x0000);
    graphics::tintRect(black, Rect{1, 1, 5, 1}, c.level);
    for (int x = 1; x <= 5; ++x) {
      EXPECT_EQ(white.pixel(x, 1), c.shadedWhite) << x;
      EXPECT_EQ(black.pixel(x, 1), c.tintedBlack) << x;
    }
    // Nothing outside the rectangle changes.
    EXPECT_EQ(white.pixel(0, 1), 0xFFFFu);
    EXPECT_EQ(white.pixel(6, 1), 0xFFFFu);
    EXPECT_EQ(white.pixel(3, 0), 0xFFFFu);
    EXPECT_EQ(black.pixel(6, 1), 0u);
    EXPECT_EQ(black.pixel(3, 2), 0u);
  }
}

TEST(ShadeAndTint, ChannelsStayInsideTheirBitsAtFiveFiveFive) {
  // Every channel at its largest value; no shifted bit may reach the neighbour.
  const PixelFormat format = PixelFormat::rgb555();
  // Halving 31 in each channel has to give 15 in each. Shifting the whole word would give 0x3FFF
  // instead, with red's lowest bit in green's top place.
  Surface surface = filled(4, 1, format, 0x7FFF);
  graphics::shadeRect(surface, Rect{0, 0, 4, 1}, 2);
  EXPECT_EQ(surface.pixel(3, 0), 0x3DEFu);
  graphics::tintRect(surface, Rect{0, 0, 4, 1}, 1);  // (15 >> 2) | 0b11000 = 27 per channel
  EXPECT_EQ(surface.pixel(0, 0), (27u << 10) | (27u << 5) | 27u);
}

// Tinting 200 at level 1 gives (200 >> 2) | 0xC0 = 50 + 192 = 242, and at level 2 100 | 0x80 =
// 228. Level 3 is 150 + 64 = 214, three quarters of the value plus a quarter of 256.
TEST(ShadeAndTint, TwentyFourBitsTreatsEveryByteAlike) {
  const struct {
    int level;
    std::uint8_t shaded;  // of 200
    std::uint8_t tinted;  // of 200
  } cases[] = {{1, 50, 0xF2}, {2, 100, 0xE4}, {3, 150, 214}, {4, 200, 200}};
  const PixelFormat format = PixelFormat::rgb888();
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Five 3-byte pixels: 15 bytes, so the last three are handled alone.
    Surface shaded = filled(5, 1, format, 0xC8C8C8);
    graphics::shadeRect(shaded, Rect{0, 0, 5, 1}, c.level);
    Surface tinted = filled(5, 1, format, 0xC8C8C8);
    graphics::tintRect(tinted, Rect{0, 0, 5, 1}, c.level);
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(shaded.pixel(x, 0), c.shaded * 0x010101u) << x;
      EXPECT_EQ(tinted.pixel(x, 0), c.tinted * 0x010101u) << x;
    }
  }
}

// Level 0 shows the old frame and level 4 the new one. At level 1 the half and the quarter are cut
// separately and then added: 127 + 63 = 190 = 0xBE at 24 bits, 15 + 7 = 22 in a 5-bit channel.
TEST(CrossFade, WhiteToBlackThroughItsLevels) {
  const struct {
    const char* layout;
    PixelFormat format;
    std::uint32_t white;
    std::uint32_t expected[5];
  } cases[] = {
      // 3/4, 1/2 and 1/4 of white with each channel's lowest bit lost.
      {"565", PixelFormat::rgb565(), 0xFFFF, {0xFFFF, 0xB5D6, 0x7BEF, 0x39E7, 0x0000}},
      {"555", PixelFormat::rgb555(), 0x7FFF, {0x7FFF, 0x5AD6, 0x3DEF, 0x1CE7, 0x0000}},
      {"888", PixelFormat::rgb888(), 0xFFFFFF, {0xFFFFFF, 0xBEBEBE, 0x7F7F7F, 0x3F3F3F, 0x000000}},
  };
  for (const auto& c : cases) {
    for (int level = 0; level <= 4; ++level) {
      SCOPED_TRACE(std::string(c.layout) + " level " + std::to_string(level));
      // Rows 1 and 2 of the frame fade to those of `next`, in place and
      // from an old frame of its own.
      const Surface next = filled(640, 4, c.format, 0);
      Surface inPlace = filled(640, 4, c.format, c.white);
      graphics::crossFade(inPlace, 1, 2, inPlace, next, level);
      const Surface old = filled(640, 4, c.format, c.white);
      Surface apart = filled(640, 4, c.format, 0x5555);
      graphics::crossFade(apart, 1, 2, old, next, level);
      for (const Surface* frame : {&inPlace, &apart}) {
        EXPECT_EQ(frame->pixel(0, 1), c.expected[level]);
        EXPECT_EQ(frame->pixel(639, 2), c.expected[level]);
      }
      EXPECT_EQ(inPlace.pixel(320, 0), c.white);
      EXPECT_EQ(inPlace.pixel(320, 3), c.white);
      EXPECT_EQ(apart.pixel(320, 0), 0x5555u) << "rows outside are left alone";
      EXPECT_EQ(apart.pixel(320, 3), 0x5555u);
    }
  }
}

TEST(WipeOver, MaskColourLetsTheNewFrameThroughAndOtherColoursPaint) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel);
    const std::uint32_t white = graphics::packColour(format, 255, 255, 255);
    const std::uint32_t red = graphics::packColour(format, 255, 0, 0);
    const std::uint32_t grey = graphics::packColour(format, 128, 128, 128);
    const std::uint32_t blue = graphics::packColour(format, 0, 0, 255);
    Surface frame = filled(640, 1, format, red);
    frame.setPixel(3, 0, white);  // an old pixel of the mask colour
    const Surface next = filled(640, 1, format, blue);
    // Black, 0, keeps the old pixel. At pixel 3 that leaves the old white showing, which then
    // counts as the mask colour itself.
    Surface mask = filled(640, 1, format, 0);
    mask.setPixel(1, 0, white);
    mask.setPixel(2, 0, grey);
    mask.setPixel(639, 0, white);  // the row's last pixel
    Surface withoutMask = frame;
    Surface apart = filled(640, 1, format, grey);
    // Has to come before the next wipe, which writes its result over `frame`, the old picture both
    // calls read.
    graphics::wipeOver(apart, 0, 1, frame, next, &mask, white);
    graphics::wipeOver(frame, 0, 1, frame, next, &mask, white);
    for (const Surface* wiped : {&frame, &apart}) {
      EXPECT_EQ(wiped->pixel(0, 0), red) << "black keeps the old frame";
      EXPECT_EQ(wiped->pixel(1, 0), blue) << "the mask colour shows the new frame";
      EXPECT_EQ(wiped->pixel(2, 0), grey) << "other colours are painted in";
      EXPECT_EQ(wiped->pixel(3, 0), blue) << "the old frame's own mask colour lets the new one through";
      EXPECT_EQ(wiped->pixel(638, 0), red);
      EXPECT_EQ(wiped->pixel(639, 0), blue);
    }
    // With a null mask the old frame decides alone: pixel 1, opened by the mask before, stays red.
    graphics::wipeOver(withoutMask, 0, 1, withoutMask, next, nullptr, white);
    EXPECT_EQ(withoutMask.pixel(1, 0), red);
    EXPECT_EQ(withoutMask.pixel(3, 0), blue);
  }
}

// Random 24-bit rows of black, the mask colour, pixels one byte off either
// and others, in place and into another surface, with a mask and without:
// the wipe against its rule worked out pixel by pixel.
TEST(WipeOver, TwentyFourBitsMatchesTheRulePixelByPixel) {
  const PixelFormat format = PixelFormat::rgb888();
  std::mt19937 random(25);
  const std::uint32_t colour = 0xFFFFFF;
  // Gathers values around the two that have a meaning in a mask, black and the mask colour. A mask
  // pixel one bit off either is an ordinary colour and has to be painted as it is.
  const auto near = [&] {
    const std::uint32_t base = random() % 2 ? colour : 0;
    switch (random() % 4) {
      case 0: return base;
      case 1: return base ^ (1u << (random() % 24));
      default: return static_cast<std::uint32_t>(random() & 0xFFFFFF);
    }
  };
  for (const int width : {1, 66, 130, 641}) {
    for (const bool inPlace : {false, true}) {
      for (const bool withMask : {false, true}) {
        SCOPED_TRACE("width " + std::to_string(width) + (inPlace ? ", in place" : "") +
                     (withMask ? ", with a mask" : ""));
        Surface old(width, 3, format), next(width, 3, format), mask(width, 3, format);
        Surface frame = filled(width, 3, format, 0x123456);
        for (Surface* surface : {&old, &next, &mask})
          for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) surface->setPixel(x, y, near());
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < width; ++x) {
            const std::uint32_t painted = mask.pixel(x, y);
            // The order matters: a mask pixel other than 0 first covers the old one, then whatever
            // shows is compared with the colour. A mask of 0 over an old 0xFFFFFF gives the new
            // pixel, while a mask of 0x000100 is painted as it stands.
            const std::uint32_t shown = withMask && painted != 0 ? painted : old.pixel(x, y);
            // Row 0 lies outside the wiped rows 1 and 2 and keeps what the target held. The list
            // is filled before the wipe because in place the call overwrites `old`.
            expected.push_back(y == 0 ? (inPlace ? old.pixel(x, y) : 0x123456)
                                      : (shown == colour ? next.pixel(x, y) : shown));
          }
        Surface& target = inPlace ? old : frame;
        graphics::wipeOver(target, 1, 2, old, next, withMask ? &mask : nullptr, colour);
        std::vector<std::uint32_t> wiped;
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < width; ++x) wiped.push_back(target.pixel(x, y));
        EXPECT_EQ(wiped, expected);
      }
    }
  }
}

}  // namespace
