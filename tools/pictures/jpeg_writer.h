// Encodes JPEG fixtures with libjpeg: RGB, greyscale or CMYK samples.
#pragma once

#include <cstdint>
#include <vector>

namespace fixtures {

enum class JpegColours { Rgb, Grey, Cmyk };

// `samples` holds width * height pixels of 3, 1 or 4 bytes, top row first.
std::vector<std::uint8_t> encodeJpeg(int width, int height, JpegColours colours,
                                     const std::vector<std::uint8_t>& samples, int quality);

}  // namespace fixtures
