// Test frames for the SDL backend in the three pixel layouts the engine
// presents, drawn from 8-bit colours.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"

namespace platform::testing {

enum class Layout { Rgb565, Rgb555, Bgr24 };

struct TestFrame {
  Layout layout = Layout::Rgb565;
  int width = 0;
  int height = 0;
  int pitch = 0;
  std::vector<std::uint8_t> pixels;
  FrameView view() const;
};

// colourAt(x, y) gives 0xRRGGBB; channels keep their top bits only.
TestFrame makeFrame(Layout layout, int width, int height, const std::function<std::uint32_t(int, int)>& colourAt);

}  // namespace platform::testing
