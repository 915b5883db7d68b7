// Any bytes as a JPEG into a 16-bit surface and into a bitmap: a picture or
// a status, never a fault.
#include <cstddef>
#include <cstdint>

#include "graphics/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  graphics::Surface surface(640, 480, graphics::PixelFormat::rgb565());
  graphics::decodeJpegToSurface({data, size}, surface);
  graphics::decodeJpegBitmap({data, size});
  return 0;
}
