// Test frames for the SDL backend in 5-6-5, 5-5-5 and 24-bit layouts.
#include "test_frame.h"

namespace platform::testing {

namespace {

// Keeps the top bits of each channel. 0xFF8000 becomes 0xFC00 in 5-6-5 (31 << 11 plus 32 << 5) and
// 0x7E00 in 5-5-5 (31 << 10 plus 16 << 5). A layout other than Rgb565 is packed as 5-5-5, so
// makeFrame must keep Bgr24 away from here.
std::uint32_t pack16(Layout layout, std::uint32_t colour) {
  const std::uint32_t red = (colour >> 16) & 0xFF;
  const std::uint32_t green = (colour >> 8) & 0xFF;
  const std::uint32_t blue = colour & 0xFF;
  if (layout == Layout::Rgb565) return ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3);
  return ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
}

}  // namespace

// The view borrows the pixels: it is good only as long as this TestFrame lives and its vector is
// not changed.
FrameView TestFrame::view() const {
  FrameView frame;
  frame.pixels = pixels.data();
  frame.width = width;
  frame.height = height;
  frame.pitch = pitch;
  switch (layout) {
    case Layout::Rgb565:
      frame.bytesPerPixel = 2;
      frame.redMask = 0xF800;
      frame.greenMask = 0x07E0;
      frame.blueMask = 0x001F;
      break;
    case Layout::Rgb555:
      frame.bytesPerPixel = 2;
      frame.redMask = 0x7C00;
      frame.greenMask = 0x03E0;
      frame.blueMask = 0x001F;
      break;
    case Layout::Bgr24:
      frame.bytesPerPixel = 3;
      // The masks apply to the three bytes read as a number with the lowest byte first, which fits
      // makeFrame storing blue first.
      frame.redMask = 0xFF0000;
      frame.greenMask = 0x00FF00;
      frame.blueMask = 0x0000FF;
      break;
  }
  return frame;
}

TestFrame makeFrame(Layout layout, int width, int height, const std::function<std::uint32_t(int, int)>& colourAt) {
  TestFrame frame;
  frame.layout = layout;
  frame.width = width;
  frame.height = height;
  const int bytesPerPixel = layout == Layout::Bgr24 ? 3 : 2;
  // Rows carry padding filled with a visible colour, so a backend that
  // ignored the pitch would show it.
  frame.pitch = (width * bytesPerPixel + 3) / 4 * 4 + 4;
  frame.pixels.assign(static_cast<std::size_t>(frame.pitch) * static_cast<std::size_t>(height), 0xAB);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.pitch);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = colourAt(x, y);
      std::uint8_t* at = row + x * bytesPerPixel;
      if (layout == Layout::Bgr24) {
        at[0] = static_cast<std::uint8_t>(colour & 0xFF);
        at[1] = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
        at[2] = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
      } else {
        const std::uint32_t value = pack16(layout, colour);
        // Written byte by byte, low byte first, so the frame has the same bytes on any host.
        at[0] = static_cast<std::uint8_t>(value & 0xFF);
        at[1] = static_cast<std::uint8_t>(value >> 8);
      }
    }
  }
  return frame;
}

}  // namespace platform::testing
