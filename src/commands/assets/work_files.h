// The temporary work files that packed games and the media layer need,
// all in the game folder: "jp_deco" (an unscrambled JPEG picture),
// "MP3_DECO" (the MP3 file being played) and "MID_CPY" (the MIDI file being
// played), and their removal at exit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "assets/work_file_names.h"

class Engine;

namespace assets {

// The game file a JPEG decoder reads for the picture `jpegPath` (an asset
// path): the picture itself in plain mode; in packed mode "jp_deco",
// unscrambled from it and replacing the previous one. Nothing when the
// picture cannot be read whole within maxBytes or the work file not written.
std::optional<std::string> jpegFileToDecode(Engine& engine, std::string_view jpegPath, std::size_t maxBytes);

// Deletes "MP3_DECO" and makes it anew from the MP3 file `mp3Path`:
// unscrambled in packed mode, a plain copy in plain mode.
std::optional<std::filesystem::path> writeMp3WorkCopy(Engine& engine, std::string_view mp3Path);

// Deletes "MID_CPY" and makes it anew as a plain copy of `midiPath`.
std::optional<std::filesystem::path> writeMidiWorkCopy(Engine& engine, std::string_view midiPath);

// Deletes a work file if it exists as a file (a folder of that name stays).
void removeWorkFile(Engine& engine, std::string_view name);

// The step of the shutdown that deletes "jp_deco".
void removeTemporaryFiles(Engine& engine);

// What an interrupted write or packed save left behind: "SAV_D_DMY" and the
// temporary files of file replacement, in the game folder, the folder its
// writes go to and the user's data folder for the game (where the player's
// settings file is replaced). Done at start-up and by the sweep.
void removeLeftovers(Engine& engine);

}  // namespace assets
