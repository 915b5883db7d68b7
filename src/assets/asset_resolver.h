// Where the game's files lie: the game folder, the folders that scenario
// commands set for each asset kind, and the mapping of scenario file names
// to host paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/text_slot.h"

namespace assets {

using FolderSlot = core::TextSlot<256>;

struct AssetResolver {
  std::filesystem::path gameFolder;
  FolderSlot pictureFolder;
  FolderSlot soundFolder;
  FolderSlot scenarioFolder;

  // Host path of a Shift_JIS name relative to the game folder. Components
  // are split at "\" and "/" (a trail byte 0x5C is no separator) and
  // converted to UTF-8. Nothing for a name that would leave the folder.
  std::optional<std::filesystem::path> hostPath(std::string_view shiftJisName) const;
};

}  // namespace assets
