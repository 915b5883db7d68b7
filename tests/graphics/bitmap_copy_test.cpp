// Copies of in-memory bitmaps into surfaces: conversion, clipping, wrapping.
#include "graphics/bitmap.h"

#include <gtest/gtest.h>

namespace {

using graphics::Bitmap;
using graphics::PixelFormat;
using graphics::Surface;

// Each column its own colour, so every copied column can be told apart.
Bitmap columnBitmap(int width, int height) {
  // Red holds the low byte of the column, green the rest of it and blue the row. Column 700 is
  // 0x2BC, so it gets red 0xBC and green 0x02; red alone would repeat after 256 columns.
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap.pixels.push_back(static_cast<std::uint32_t>(((x & 0xFF) << 16) | ((x >> 8) << 8) | (y & 0xFF)));
  return bitmap;
}

// Rebuilds the colour columnBitmap gives to a column and row, in the surface's format. The two
// must be changed together.
std::uint32_t expectedPixel(const PixelFormat& format, int column, int row) {
  return packColour(format, column & 0xFF, column >> 8, row & 0xFF);
}

TEST(BitmapCopy, ChannelsKeepTheirTopBitsInTheSurfaceFormat) {
  // The second colour tells cutting from rounding: the top five bits of 0x0F are 1, while the
  // nearest five-bit value would be 2.
  Bitmap bitmap{2, 1, {0xFFFFFF, 0x0F87F8}};
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb555(), PixelFormat::rgb888()}) {
    Surface surface(4, 2, format);
    // Asks for 4 by 2 pixels of a bitmap that has 2 by 1, so the copy has to stop at the bitmap's
    // own edge.
    graphics::copyBitmap(bitmap, 0, 0, 4, 2, surface, 1, 1);
    EXPECT_EQ(surface.pixel(1, 1), packColour(format, 255, 255, 255));
    EXPECT_EQ(surface.pixel(2, 1), packColour(format, 0x0F, 0x87, 0xF8));
    EXPECT_EQ(surface.pixel(0, 1), 0u);  // outside the copy
    EXPECT_EQ(surface.pixel(3, 1), 0u);  // past the bitmap
  }
}

TEST(BitmapCopy, NegativeTargetsCutTheSourceInsteadOfWrapping) {
  const Bitmap bitmap = columnBitmap(20, 10);
  Surface surface(8, 8, PixelFormat::rgb888());
  // Five columns and three rows fall off the surface, so its corner shows column 5, row 3, and
  // pixel (7, 6) shows column 12, row 9.
  graphics::copyBitmap(bitmap, 0, 0, 20, 10, surface, -5, -3);
  EXPECT_EQ(surface.pixel(0, 0), expectedPixel(surface.format(), 5, 3));
  EXPECT_EQ(surface.pixel(7, 6), expectedPixel(surface.format(), 12, 9));
  EXPECT_EQ(surface.pixel(7, 7), 0u);                                      // past the bitmap's last row
  graphics::copyBitmap(bitmap, 0, 0, 20, 10, surface, -2'000'000'000, 5);  // nothing, no overflow
}

TEST(BitmapCopy, WrappedDrawRepeatsTheBitmapSideways) {
  const Bitmap bitmap = columnBitmap(1000, 480);
  Surface surface(640, 480, PixelFormat::rgb888());
  graphics::drawBitmapWrapped(surface, bitmap, 700, 0);
  // Columns 700-999 of the bitmap, then 0-339.
  for (int x : {0, 150, 299}) EXPECT_EQ(surface.pixel(x, 17), expectedPixel(surface.format(), 700 + x, 17));
  for (int x : {300, 500, 639}) EXPECT_EQ(surface.pixel(x, 17), expectedPixel(surface.format(), x - 300, 17));
}

TEST(BitmapCopy, WrappedDrawRepeatsDownwardsAndAtTheCorner) {
  const Bitmap bitmap = columnBitmap(700, 500);
  Surface surface(640, 480, PixelFormat::rgb888());
  // From (600, 300) there are 100 columns and 200 rows left, so (100, 200) is where the bitmap
  // starts over in both directions.
  graphics::drawBitmapWrapped(surface, bitmap, 600, 300);
  EXPECT_EQ(surface.pixel(0, 0), expectedPixel(surface.format(), 600, 300));
  EXPECT_EQ(surface.pixel(100, 0), expectedPixel(surface.format(), 0, 300));
  EXPECT_EQ(surface.pixel(0, 200), expectedPixel(surface.format(), 600, 0));
  EXPECT_EQ(surface.pixel(100, 200), expectedPixel(surface.format(), 0, 0));
}

TEST(BitmapCopy, DrawAtFillsTheRestFirst) {
  const Bitmap bitmap = columnBitmap(10, 10);
  Surface surface(640, 480, PixelFormat::rgb565());
  graphics::drawBitmapAt(surface, 0xFFFF, bitmap, 20, 30);
  EXPECT_EQ(surface.pixel(19, 30), 0xFFFFu);
  EXPECT_EQ(surface.pixel(20, 30), expectedPixel(surface.format(), 0, 0));
  // The bitmap covers 20 to 29 across and 30 to 39 down, so this is the first pixel past its far
  // corner.
  EXPECT_EQ(surface.pixel(30, 40), 0xFFFFu);
}

}  // namespace
