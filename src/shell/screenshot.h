// The screenshot key: the frame the player sees, as a PNG file in the
// "screenshots" folder of the game's save location (the game folder, or the
// data folder of a read-only game), named by the local date and time.
#pragma once

#include <optional>
#include <string>

class Engine;

namespace shell {

// The file name written, under "screenshots"; nothing before the first
// frame or when the file cannot be written (said on standard error). A
// notice names the file, or says that none was written.
std::optional<std::string> takeScreenshot(Engine& engine);

}  // namespace shell
