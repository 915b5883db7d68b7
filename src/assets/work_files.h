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

#include "assets/asset_resolver.h"

namespace assets {

inline constexpr std::string_view kJpegWorkFile = "jp_deco";
inline constexpr std::string_view kMp3WorkFile = "MP3_DECO";
inline constexpr std::string_view kMidiWorkFile = "MID_CPY";
// Packed saving: the plain save text before scrambling, and after
// unscrambling for a load.
inline constexpr std::string_view kSaveWorkFile = "SAV_D_DMY";
inline constexpr std::string_view kLoadWorkFile = "LOD_D_DMY";

// Sound and MIDI files are copied whole into memory; no game's file comes
// near this.
inline constexpr std::size_t kMediaReadBytes = 256 * 1024 * 1024;

// The game file a JPEG decoder reads for the picture `jpegPath` (an asset
// path): the picture itself in plain mode; in packed mode "jp_deco",
// unscrambled from it and replacing the previous one. Nothing when the
// picture cannot be read whole within maxBytes or the work file not written.
std::optional<std::string> jpegFileToDecode(AssetResolver& assets, bool packedMode, std::string_view jpegPath,
                                            std::size_t maxBytes);

// Deletes "MP3_DECO" and makes it anew from the MP3 file `mp3Path`:
// unscrambled in packed mode, a plain copy in plain mode.
std::optional<std::filesystem::path> writeMp3WorkCopy(AssetResolver& assets, bool packedMode, std::string_view mp3Path);

// Deletes "MID_CPY" and makes it anew as a plain copy of `midiPath`.
std::optional<std::filesystem::path> writeMidiWorkCopy(GameFolderResolver& folder, std::string_view midiPath);

// Deletes a work file if it exists as a file (a folder of that name stays).
void removeWorkFile(GameFolderResolver& folder, std::string_view name);

// The step of the shutdown that deletes "jp_deco".
void removeTemporaryFiles(GameFolderResolver& folder);

// What an interrupted write or packed save left behind: "SAV_D_DMY" and the
// temporary files of file replacement, in the game folder, the folder its
// writes go to and the user's data folder for the game (where the player's
// settings file is replaced). Done at start-up and by the sweep.
void removeLeftovers(GameFolderResolver& folder);

}  // namespace assets
