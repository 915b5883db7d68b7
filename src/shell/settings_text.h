// The entries of the settings file "yume.ini", applied to session::GameSettings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/game_settings.h"

namespace shell {

// A message to show while the settings are read; both texts Shift_JIS. The
// caption is the window title as set at that moment.
struct SettingsMessage {
  std::string caption;
  std::string text;
};

// Reads the file's bytes as text (CR LF is one line break, 0x1A ends the
// file) and applies its entries in order. A file with more than 200 line
// breaks or a line over 95 bytes applies nothing. Returns the messages to
// show, in order.
std::vector<SettingsMessage> applySettingsText(std::string_view fileBytes, session::GameSettings& settings);

}  // namespace shell
