// Any bytes as a bitmap file: a picture or nothing, never a fault.
#include <cstddef>
#include <cstdint>

#include "graphics/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bitmap = graphics::decodeBitmapFile({data, size});
  if (bitmap &&
      bitmap->pixels.size() != static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height))
    __builtin_trap();
  return 0;
}
