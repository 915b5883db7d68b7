// The one place where the sound subsystem reads the game's files: sound
// effects, MIDI and MP3 files, their work copies and CD track files, all
// named as the scenario names them (Shift_JIS, "\" separators) inside the
// game folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assets/game_folder_resolver.h"

namespace sound {

class SoundFiles {
 public:
  explicit SoundFiles(const assets::GameFolderResolver& folder) : folder_(folder) {}
  // An existing file (a folder does not count).
  bool exists(std::string_view name) const { return folder_.isFile(name); }
  // The whole file; nothing when it is missing, unreadable or larger than
  // any sound file a game holds.
  std::optional<std::string> read(std::string_view name) const;
  // The file's path on disk, for readers that stream it.
  std::optional<std::string> hostPath(std::string_view name) const;

 private:
  const assets::GameFolderResolver& folder_;
};

}  // namespace sound
