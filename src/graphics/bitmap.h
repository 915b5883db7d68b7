// The in-memory picture that stands for a platform bitmap: 8-bit RGB pixels,
// top row first, copied into surfaces with conversion to their pixel format.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface.h"

namespace graphics {

struct Bitmap {
  int width = 0;
  int height = 0;
  // 0x00RRGGBB per pixel, row after row from the top.
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// A source copy of the bitmap rectangle (sourceX, sourceY, width, height) to
// (x, y) of the surface, clipped to both; each pixel becomes packColour of
// its channels.
void copyBitmap(const Bitmap& bitmap, int sourceX, int sourceY, int width, int height, Surface& surface, int x, int y);

// Fills the whole surface with `fill`, then copies the bitmap's top-left
// surface-sized area to (x, y).
void drawBitmapAt(Surface& surface, std::uint32_t fill, const Bitmap& bitmap, int x, int y);

// Fills the surface's top-left 640x480 from the bitmap as if it were repeated
// endlessly in both directions, with (x, y) of the bitmap at the corner.
// Nothing is filled first.
void drawBitmapWrapped(Surface& surface, const Bitmap& bitmap, int x, int y);

}  // namespace graphics
