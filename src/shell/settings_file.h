// Reading the settings file "yume.ini" at start-up.
#pragma once

class Engine;

namespace shell {

inline constexpr const char* kSettingsFileName = "yume.ini";

// Applies the settings file of the game folder when it exists as a file;
// its messages appear as message boxes (OK).
void readSettings(Engine& engine);

}  // namespace shell
