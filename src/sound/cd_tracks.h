// The game's CD as ripped track files in the game folder: "trackNN" (two
// digits) with ".wav", ".mp3" or ".ogg", in the folder itself or in its "cd"
// sub-folder. Without any such file there is no disc.
#pragma once

#include <optional>
#include <string>

#include "sound/sound_files.h"

namespace sound {

inline constexpr int kLastPossibleTrack = 99;

// The file of track `track`, if the game has one.
std::optional<std::string> cdTrackFile(const SoundFiles& files, int track);
// The highest track number with a file; 0 for no disc.
int lastCdTrack(const SoundFiles& files);

}  // namespace sound
