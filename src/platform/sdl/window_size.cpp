// The opening size and place of the window.
#include "platform/sdl/window_size.h"

#include <algorithm>

namespace platform {

// Integer division counts whole frames each way and the smaller count wins: 1920 x 1040 with a 640
// x 480 frame gives 3 and 2, so 1280 x 960. An empty frame returns 0 x 0 before it could divide by
// zero.
WindowSize wholeMultipleWindow(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
  if (frameWidth <= 0 || frameHeight <= 0) return {};
  const int factor = std::max(1, std::min(usableWidth / frameWidth, usableHeight / frameHeight));
  return {frameWidth * factor, frameHeight * factor};
}

std::optional<DesktopRect> rememberedWindowRect(const WindowState& remembered,
                                                std::span<const DesktopRect> usableAreas) {
  if (remembered.width < kRememberedWindowSmallest || remembered.height < kRememberedWindowSmallest)
    return std::nullopt;
  // The first area that passes both tests decides, and the rectangle is returned unmoved, even if
  // part of it hangs outside.
  for (const DesktopRect& area : usableAreas) {
    // 64-bit sums: a damaged file's coordinates may lie near the int limits.
    const long long overlapWidth =
        std::min<long long>(remembered.x + 0LL + remembered.width, area.x + 0LL + area.width) -
        std::max<long long>(remembered.x, area.x);
    const long long overlapHeight =
        std::min<long long>(remembered.y + 0LL + remembered.height, area.y + 0LL + area.height) -
        std::max<long long>(remembered.y, area.y);
    // A window at x 1900 on an area ending at 1920 overlaps by 20 and fails; rectangles apart give
    // a negative overlap and fail too.
    if (overlapWidth < kRememberedWindowVisible || overlapHeight < kRememberedWindowVisible) continue;
    if (remembered.width > area.width || remembered.height > area.height) continue;
    return DesktopRect{remembered.x, remembered.y, remembered.width, remembered.height};
  }
  return std::nullopt;
}

}  // namespace platform
