// Writing and removing the work files.
#include "assets/work_files.h"

#include <string>

#include "assets/data_folder.h"
#include "assets/packed_file.h"
#include "assets/packed_keys.h"
#include "assets/temporary_files.h"

namespace assets {
namespace {

std::optional<std::filesystem::path> madeFile(const GameFolderResolver& folder, bool made, std::string_view name) {
  if (!made) return std::nullopt;
  return folder.find(name);
}

}  // namespace

std::optional<std::string> jpegFileToDecode(AssetResolver& assets, bool packedMode, std::string_view jpegPath,
                                            std::size_t maxBytes) {
  GameFolderResolver& folder = assets.gameFolder;
  if (!packedMode) return folder.isFile(jpegPath) ? std::optional<std::string>(jpegPath) : std::nullopt;
  const FileRead scrambled = folder.readFile(jpegPath, maxBytes);
  if (!scrambled.whole() || scrambled.bytes.empty()) return std::nullopt;
  const std::uint8_t key = jpegByteKey(assets, scrambled.bytes, jpegPath);
  if (!byteScrambleCopy(folder, jpegPath, kJpegWorkFile, maxBytes, key)) return std::nullopt;
  return std::string(kJpegWorkFile);
}

std::optional<std::filesystem::path> writeMp3WorkCopy(AssetResolver& assets, bool packedMode,
                                                      std::string_view mp3Path) {
  GameFolderResolver& folder = assets.gameFolder;
  folder.removeFile(kMp3WorkFile);
  if (!packedMode) return madeFile(folder, plainCopy(folder, mp3Path, kMp3WorkFile, kMediaReadBytes), kMp3WorkFile);
  const FileRead scrambled = folder.readFile(mp3Path, kMediaReadBytes);
  if (!scrambled.whole() || scrambled.bytes.empty()) return std::nullopt;
  const std::uint32_t key = mp3WordKey(assets, scrambled.bytes, mp3Path);
  return madeFile(folder, wordScrambleCopy(folder, mp3Path, kMp3WorkFile, kMediaReadBytes, key), kMp3WorkFile);
}

std::optional<std::filesystem::path> writeMidiWorkCopy(GameFolderResolver& folder, std::string_view midiPath) {
  folder.removeFile(kMidiWorkFile);
  return madeFile(folder, plainCopy(folder, midiPath, kMidiWorkFile, kMediaReadBytes), kMidiWorkFile);
}

void removeWorkFile(GameFolderResolver& folder, std::string_view name) { folder.removeFile(name); }

void removeTemporaryFiles(GameFolderResolver& folder) { removeWorkFile(folder, kJpegWorkFile); }

void removeLeftovers(GameFolderResolver& folder) {
  folder.removeLeftovers();
  // The player's settings file is replaced in the data folder also when the
  // game writes its own folder; the data folder holds nothing but ours.
  const std::optional<std::filesystem::path> data = userDataFolder(folder.root());
  if (data && *data != folder.writeRoot()) removeTemporaryLeftovers(*data);
  removeWorkFile(folder, kSaveWorkFile);
}

}  // namespace assets
