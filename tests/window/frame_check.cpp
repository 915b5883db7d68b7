// Compares window captures with headless frames at the precision of the
// game's 16-bit frames (5-6-5), since the window and the headless PNG files
// widen the channels to 8 bits by different rules.
//   frame_check same EXPECTED.png ACTUAL.png    exit 0 when every pixel agrees
//   frame_check count IMAGE.png R G B           prints the pixels of that colour
//   frame_check runs IMAGE.png Y X0 X1          prints, for each run of lit pixels of row Y
//                                               within [X0, X1), a line "WIDTH SUM PEAK": its
//                                               width and its summed and highest brightness
//                                               (green) in hundredths of white
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless_platform.h"

namespace {

unsigned reduced(const std::uint8_t* rgb) { return (rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3; }

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "same" && argc == 4) {
    int width = 0, height = 0, actualWidth = 0, actualHeight = 0;
    const auto expected = platform::readRgbPng(argv[2], width, height);
    const auto actual = platform::readRgbPng(argv[3], actualWidth, actualHeight);
    if (!expected || !actual || width != actualWidth || height != actualHeight) return 2;
    std::size_t differing = 0;
    for (std::size_t at = 0; at < expected->size(); at += 3)
      differing += reduced(expected->data() + at) != reduced(actual->data() + at);
    if (differing != 0) std::printf("%zu pixels differ\n", differing);
    return differing == 0 ? 0 : 1;
  }
  if (mode == "count" && argc == 6) {
    int width = 0, height = 0;
    const auto image = platform::readRgbPng(argv[2], width, height);
    if (!image) return 2;
    const std::uint8_t colour[3] = {static_cast<std::uint8_t>(std::atoi(argv[3])),
                                    static_cast<std::uint8_t>(std::atoi(argv[4])),
                                    static_cast<std::uint8_t>(std::atoi(argv[5]))};
    std::size_t count = 0;
    for (std::size_t at = 0; at < image->size(); at += 3) count += reduced(image->data() + at) == reduced(colour);
    std::printf("%zu\n", count);
    return 0;
  }
  if (mode == "runs" && argc == 6) {
    int width = 0, height = 0;
    const auto image = platform::readRgbPng(argv[2], width, height);
    const int y = std::atoi(argv[3]);
    const int first = std::atoi(argv[4]);
    const int last = std::atoi(argv[5]);
    if (!image || y < 0 || y >= height || first < 0 || last > width) return 2;
    // Lit: brighter than the darkest step a scaler's blend leaves.
    constexpr int kLit = 8;
    int run = 0, sum = 0, peak = 0;
    for (int x = first; x <= last; ++x) {
      const int green = x < last ? (*image)[(static_cast<std::size_t>(y) * width + x) * 3 + 1] : 0;
      if (green >= kLit) {
        ++run;
        sum += green;
        peak = std::max(peak, green);
      } else if (run > 0) {
        std::printf("%d %d %d\n", run, (sum * 100 + 127) / 255, (peak * 100 + 127) / 255);
        run = sum = peak = 0;
      }
    }
    return 0;
  }
  std::fputs("usage: frame_check same EXPECTED.png ACTUAL.png | count IMAGE.png R G B | runs IMAGE.png Y X0 X1\n",
             stderr);
  return 2;
}
