// Fills and blits: clipping at every edge and the source colour key.
#include <gtest/gtest.h>

#include <climits>

#include "graphics/surface.h"

namespace {

using graphics::PixelFormat;
using graphics::Rect;
using graphics::Surface;

// Rows of pixel values, for comparing small surfaces.
std::vector<std::uint32_t> pixels(const Surface& surface) {
  std::vector<std::uint32_t> values;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) values.push_back(surface.pixel(x, y));
  return values;
}

TEST(Surface, FillRectClipsToTheSurface) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    Surface surface(3, 2, format);
    graphics::fillRect(surface, Rect{-5, 1, 7, 100}, 7);
    EXPECT_EQ(pixels(surface), (std::vector<std::uint32_t>{0, 0, 0, 7, 7, 0}));
    graphics::fillRect(surface, Rect{INT_MAX - 1, 0, INT_MAX, INT_MAX}, 9);
    graphics::fillRect(surface, Rect{0, 0, -1, 5}, 9);
    EXPECT_EQ(pixels(surface), (std::vector<std::uint32_t>{0, 0, 0, 7, 7, 0}));
  }
}

TEST(Surface, BlitClipsSourceAndDestination) {
  Surface source(2, 2, PixelFormat::rgb565());
  source.setPixel(0, 0, 1);
  source.setPixel(1, 0, 2);
  source.setPixel(0, 1, 3);
  source.setPixel(1, 1, 4);
  struct Case {
    const char* name;
    Rect from;
    int x, y;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"inside", {0, 0, 2, 2}, 1, 1, {0, 0, 0, 0, 1, 2, 0, 3, 4}},
      {"past the top-left", {0, 0, 2, 2}, -1, -1, {4, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"past the bottom-right", {0, 0, 2, 2}, 2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"source rectangle partly outside", {-1, 0, 2, 1}, 0, 0, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"far outside", {0, 0, 2, 2}, INT_MAX, INT_MIN, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Surface destination(3, 3, PixelFormat::rgb565());
    graphics::blit(source, c.from, destination, c.x, c.y, graphics::BlitKey::Ignore);
    EXPECT_EQ(pixels(destination), c.expected) << c.name;
  }
}

TEST(Surface, KeyedBlitSkipsKeyPixels) {
  Surface source(2, 1, PixelFormat::rgb888());
  source.setPixel(0, 0, 0xFFFFFF);
  source.setPixel(1, 0, 0x123456);
  source.setColourKey(0xFFFFFF);
  Surface destination(2, 1, PixelFormat::rgb888());
  graphics::fillRect(destination, Rect{0, 0, 2, 1}, 0x000001);
  graphics::blit(source, Rect{0, 0, 2, 1}, destination, 0, 0, graphics::BlitKey::UseSourceKey);
  EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{0x000001, 0x123456}));
  graphics::blit(source, Rect{0, 0, 2, 1}, destination, 0, 0, graphics::BlitKey::Ignore);
  EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{0xFFFFFF, 0x123456}));
}

TEST(Surface, CopyOverFillReplacesKeyedPixels) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel);
    Surface source(3, 2, format);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 2; ++y) source.setPixel(x, y, static_cast<std::uint32_t>(x + 3 * y + 1));
    source.setPixel(1, 1, 0xFFFF);
    Surface destination(4, 2, format);
    graphics::fillRect(destination, Rect{0, 0, 4, 2}, 9);
    graphics::copyOverFill(source, Rect{0, 0, 3, 2}, destination, 0, 0, 7);
    EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{1, 2, 3, 9, 4, 0xFFFF, 6, 9})) << "no key: a copy";
    source.setColourKey(0xFFFF);
    graphics::copyOverFill(source, Rect{0, 0, 3, 2}, destination, 0, 0, 7);
    EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{1, 2, 3, 9, 4, 7, 6, 9}));
  }
}

}  // namespace
