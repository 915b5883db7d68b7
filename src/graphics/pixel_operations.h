// Pixel rules on surfaces in place: darkening (shade), lightening (tint) and
// the semi-transparent copy (blend). At 16 bits two pixels are handled as one
// 32-bit word with masks from the PixelFormat; at 24 bits every byte alike.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace graphics {

// Level 0 or below fills black, 1 keeps a quarter of each channel, 2 a half,
// 3 three quarters; 4 or more leaves the pixels alone.
void shadeRect(Surface& surface, Rect rect, int level);
// Level 0 or below fills white, 1 and 2 move each channel three quarters and
// half of the way to white, 3 gives v/4 + v/2 + a quarter of the range; 4 or
// more leaves the pixels alone.
void tintRect(Surface& surface, Rect rect, int level);

// The blend weight out of 32 for a percent: (percent * 8 + 12) / 25.
int blendWeight(int percent);

// Copies `source` over the rows of `destination` from `top` on at the weight
// of `percent`, skipping source pixels equal to `key`. Percent 0, or a weight
// outside 1..32, draws nothing; weight 32 copies.
void blendSurface(Surface& destination, int top, const Surface& source, int percent, std::uint32_t key);

// Rows [top, top + rows) of `frame` become a blend of the same rows of `old`
// and `next`, word by word with halvings only: level 0 or below copies
// `old`, 1 keeps three quarters of it, 2 half, 3 a quarter, 4 or more copies
// `next`. `old` and `next` have the frame's format and width and at least
// its height; `old` may be `frame` itself.
void crossFade(Surface& frame, int top, int rows, const Surface& old, const Surface& next, int level);

// One step of a wipe over rows [top, top + rows) of `frame`, from the same
// rows of `old`, `next` and `mask` (each like the frame, `old` may be the
// frame itself): the mask, where it is not black, is painted over the old
// frame; wherever the result has `maskColour`, the pixel of `next` shows
// instead. Without a mask only the old frame's own mask-coloured pixels let
// `next` through.
void wipeOver(Surface& frame, int top, int rows, const Surface& old, const Surface& next, const Surface* mask,
              std::uint32_t maskColour);

}  // namespace graphics
