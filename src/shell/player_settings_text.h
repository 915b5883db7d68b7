// The runtime's own settings for one game, kept in the user's data folder
// (never in the game folder, never in the game's yume.ini): the player's
// volume levels, one "name = value" line each, named like the command
// line's options.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "session/settings_panel_state.h"
#include "sound/volume_gain.h"

namespace shell {

inline constexpr std::string_view kPlayerSettingsFileName = "monogatari-settings.txt";
// A file larger than this is not ours to read.
inline constexpr std::size_t kPlayerSettingsLargest = 4096;

// Reads "name = value" lines, names and values trimmed of blanks: blank
// lines and lines beginning with "#" are skipped, `take` is given every
// other line and answers a problem, or nothing when it took the line. The
// first problem is returned after its line number ("line 2: ..."); a line
// without "=" is one. Empty when every line was taken.
using SettingLineTaker = std::function<std::string(std::string_view name, std::string_view value)>;
std::string readSettingLines(std::string_view text, const SettingLineTaker& take);

// The levels the text gives; a level it leaves out stays at 100 %. Blank
// lines and lines beginning with "#" are skipped, names the runtime does not
// know are ignored (a later version's settings). Any other line, or a level
// that is not a whole number from 0 to 100, makes the whole text unusable:
// nothing, and `problem` says where.
std::optional<sound::VolumeLevels> parsePlayerSettings(std::string_view text, std::string& problem);

// The choices of the settings panel the same text gives, read as the levels
// are: a choice it leaves out keeps its default, an unknown value makes the
// text unusable.
std::optional<session::PlayerChoices> parsePlayerChoices(std::string_view text, std::string& problem);

// The levels, then the panel's choices.
std::string formatPlayerSettings(const sound::VolumeLevels& levels, const session::PlayerChoices& choices = {});

// A level as the file and the command line write it: a whole number from 0
// to 100, nothing else.
std::optional<int> parseVolumeLevel(std::string_view text);

}  // namespace shell
