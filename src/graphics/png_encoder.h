// PNG files of frames in the display's pixel layout (libpng), for
// screenshots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graphics/pixel_format.h"

namespace graphics {

// The pixels (rows `pitch` bytes apart) as an 8-bit RGB PNG file's bytes,
// each channel widened as unpackColour does; nothing when libpng fails.
std::optional<std::string> encodePng(const std::uint8_t* pixels, int width, int height, int pitch,
                                     const PixelFormat& format);

}  // namespace graphics
