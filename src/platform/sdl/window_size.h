// The window's size and place at opening: the largest whole multiple of the
// frame the desktop holds, or the rectangle the player left it at when that
// still lies on a display.
#pragma once

#include <optional>
#include <span>

#include "platform/platform.h"

namespace platform {

// A rectangle in desktop coordinates.
struct DesktopRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DesktopRect&) const = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The largest whole multiple of the frame within usableWidth x
// usableHeight (the desktop without its panels); one frame at least, even on
// a smaller desktop.
WindowSize wholeMultipleWindow(int usableWidth, int usableHeight, int frameWidth, int frameHeight);

// How much of a remembered window must lie on a display's usable area for
// it to open there: enough to grab it by.
inline constexpr int kRememberedWindowVisible = 64;
// The smallest remembered size taken: a window a picture can be seen in.
inline constexpr int kRememberedWindowSmallest = 160;

// The remembered rectangle when it is no smaller than the smallest size and
// its largest overlap with one of `usableAreas` is at least
// kRememberedWindowVisible each way and it fits into that area's size;
// otherwise nothing: a display has gone or shrunk since.
std::optional<DesktopRect> rememberedWindowRect(const WindowState& remembered,
                                                std::span<const DesktopRect> usableAreas);

}  // namespace platform
