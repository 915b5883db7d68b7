// The window's state as the runtime keeps it for one game in the user's
// data folder, beside the player's volume: one "name = value" line each for
// the rectangle of the window (not full screen) and whether it was full
// screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace shell {

inline constexpr std::string_view kWindowFileName = "monogatari-window.txt";
// A file larger than this is not ours to read.
inline constexpr std::size_t kWindowFileLargest = 4096;

// The state the text gives. x, y, width, height and full-screen must all be
// there (whole numbers; width and height from 1 to 65535; full-screen yes
// or no); blank lines, "#" comments and names the runtime does not know are
// skipped. Otherwise nothing, and `problem` says what is wrong.
std::optional<platform::WindowState> parseWindowText(std::string_view text, std::string& problem);

std::string formatWindowText(const platform::WindowState& state);

}  // namespace shell
