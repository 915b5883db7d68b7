// Writing and removing the work files.
#include "assets/work_files.h"

#include <string>

#include "assets/packed_file.h"
#include "assets/packed_keys.h"
#include "engine.h"

namespace assets {
namespace {

std::optional<std::filesystem::path> madeFile(const Engine& engine, bool made, std::string_view name) {
  if (!made) return std::nullopt;
  return engine.assets.gameFolder.find(name);
}

}  // namespace

std::optional<std::filesystem::path> jpegFileToDecode(Engine& engine, std::string_view jpegPath) {
  GameFolderResolver& folder = engine.assets.gameFolder;
  if (!engine.shell.packedMode) return folder.isFile(jpegPath) ? folder.find(jpegPath) : std::nullopt;
  std::optional<std::string> scrambled = folder.readFile(jpegPath);
  if (!scrambled || scrambled->empty()) return std::nullopt;
  const std::uint8_t key = jpegByteKey(engine, *scrambled, jpegPath);
  return madeFile(engine, byteScrambleCopy(folder, jpegPath, kJpegWorkFile, key), kJpegWorkFile);
}

std::optional<std::filesystem::path> writeMp3WorkCopy(Engine& engine, std::string_view mp3Path) {
  GameFolderResolver& folder = engine.assets.gameFolder;
  folder.removeFile(kMp3WorkFile);
  if (!engine.shell.packedMode) return madeFile(engine, plainCopy(folder, mp3Path, kMp3WorkFile), kMp3WorkFile);
  std::optional<std::string> scrambled = folder.readFile(mp3Path);
  if (!scrambled || scrambled->empty()) return std::nullopt;
  const std::uint32_t key = mp3WordKey(engine, *scrambled, mp3Path);
  return madeFile(engine, wordScrambleCopy(folder, mp3Path, kMp3WorkFile, key), kMp3WorkFile);
}

std::optional<std::filesystem::path> writeMidiWorkCopy(Engine& engine, std::string_view midiPath) {
  GameFolderResolver& folder = engine.assets.gameFolder;
  folder.removeFile(kMidiWorkFile);
  return madeFile(engine, plainCopy(folder, midiPath, kMidiWorkFile), kMidiWorkFile);
}

void removeWorkFile(Engine& engine, std::string_view name) { engine.assets.gameFolder.removeFile(name); }

void removeTemporaryFiles(Engine& engine) { removeWorkFile(engine, kJpegWorkFile); }

}  // namespace assets
