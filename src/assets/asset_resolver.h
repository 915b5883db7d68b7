// Where the game's assets lie: the game folder, the folder that scenario
// commands set for each asset kind, the extension of each kind, and the keys
// of packed files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assets/game_folder_resolver.h"
#include "assets/packed_file.h"
#include "core/text_slot.h"

namespace assets {

using FolderSlot = core::TextSlot<256>;
using ExtensionSlot = core::TextSlot<256>;

enum class AssetKind { Scenario, BitmapPicture, JpegPicture, Sound, Midi, Mp3, Movie };

struct AssetResolver {
  GameFolderResolver gameFolder;

  // Set by the path commands; used as plain prefixes, so a folder ends with
  // "\" (empty: the game folder itself).
  FolderSlot pictureFolder;
  FolderSlot soundFolder;
  FolderSlot scenarioFolder;
  FolderSlot midiFolder;
  FolderSlot mp3Folder;
  FolderSlot movieFolder;

  // Empty in plain mode, where the scenario writes the extensions itself.
  ExtensionSlot scenarioExtension;
  ExtensionSlot pictureExtension;
  ExtensionSlot soundExtension;
  ExtensionSlot midiExtension;
  ExtensionSlot mp3Extension;
  ExtensionSlot jpegExtension;
  ExtensionSlot movieExtension;

  ScrambleKeys keys;
  // Detected from a JPEG file that the byte key does not unscramble into one.
  std::optional<std::uint8_t> jpegByteKey;

  void setPackedExtensions();
  // Folder, name and extension of the kind joined with nothing between them
  // (bitmaps and JPEG pictures share the picture folder).
  std::string assetPath(AssetKind kind, std::string_view name) const;
};

}  // namespace assets
