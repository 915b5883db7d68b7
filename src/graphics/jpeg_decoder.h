// JPEG pictures decoded with libjpeg into a surface (rows straight into the
// surface memory) or into an in-memory bitmap. The one file that includes
// the library's headers is jpeg_decoder.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/bitmap.h"
#include "graphics/surface.h"

namespace graphics {

enum class JpegStatus {
  Decoded,
  OpenFailed,         // the file cannot be read; nothing decoded (set by the callers)
  UnsupportedFormat,  // output colour space neither greyscale nor RGB
  SurfaceLocked,      // the target surface has no pixel memory
  PartlyInvalid,      // decoded, but the decoder counted warnings
  Broken,             // the decoder gave up on the data: no picture
};

// Decodes into the surface's top-left corner, one row of the picture per
// surface row; what lies outside the surface is decoded but not written.
// After Broken the rows written so far stay; the caller refills the surface.
JpegStatus decodeJpegToSurface(std::span<const std::uint8_t> data, Surface& surface);

struct JpegBitmap {
  std::optional<Bitmap> bitmap;
  JpegStatus status = JpegStatus::Decoded;
};
JpegBitmap decodeJpegBitmap(std::span<const std::uint8_t> data);

}  // namespace graphics
