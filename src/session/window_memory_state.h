// The window's state as the runtime keeps it for the game: what the file
// held at start, what it holds now, and the state last seen, which is
// written once it has held still for a while.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace session {

// A window being dragged or sized changes many times a second; it is
// written once it has stayed the same this long.
inline constexpr std::uint32_t kWindowSettleMilliseconds = 1000;

struct WindowMemory {
  // The file's state at start: nothing without a file, or with one that
  // could not be read.
  std::optional<platform::WindowState> remembered;
  // What the file holds now.
  std::optional<platform::WindowState> written;
  // The state last seen, since when.
  std::optional<platform::WindowState> seen;
  std::uint32_t seenSince = 0;
  // The file could not be written once; said on standard error only then.
  bool writeFailureTold = false;
};

}  // namespace session
