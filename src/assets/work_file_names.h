// The names of the work files in the game folder that packed games and the
// media layer need, and the bound on reading a media file whole.
#pragma once

#include <cstddef>
#include <string_view>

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

}  // namespace assets
