// Finding, reading and writing the runtime's files of a game's data folder.
#include "shell/player_files.h"

#include "assets/data_folder.h"
#include "assets/file_reader.h"
#include "commands/engine.h"

namespace shell {

// Finds the folder of the runtime's own files from the root of the game's folder, and reads and
// writes single files by path. The caller must deal with there being no folder before it can build
// a path.
std::optional<std::filesystem::path> playerFilesFolder(const Engine& engine) {
  return assets::userDataFolder(engine.assets.gameFolder.root());
}

std::optional<std::string> readPlayerFile(const std::filesystem::path& path, std::size_t largest,
                                          std::string& problem) {
  problem.clear();
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
  assets::FileRead read = assets::readRegularFile(assets::hostFileCalls(), path, largest);
  if (read.whole()) return std::move(read.bytes);
  // The words carry no subject, since the caller prints them after the path.
  problem = read.cut ? "is larger than " + std::to_string(largest) + " bytes" : "cannot be read";
  return std::nullopt;
}

bool writePlayerFile(const std::filesystem::path& folder, std::string_view name, const std::string& text) {
  std::error_code error;
  // A folder that already exists is no error here, so every write can make this call.
  std::filesystem::create_directories(folder, error);
  assets::GameFolderResolver writer(folder);
  return writer.writeFile(name, text) == assets::WriteStatus::Written;
}

}  // namespace shell
