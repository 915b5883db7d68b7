// Reading and writing the runtime's files of a game in the data folder.
#include "shell/player_data_file.h"

#include "assets/file_reader.h"
#include "assets/game_folder_resolver.h"

namespace shell {

// Reads one file whole, up to a size bound, and writes one into a folder it makes first.
std::optional<std::string> readPlayerDataFile(const std::filesystem::path& path, std::size_t largest,
                                              std::string& problem) {
  problem.clear();
  std::error_code error;
  // The link itself is looked at, not its target, so a link leading nowhere goes on to the read
  // instead of passing for a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
  assets::FileRead read = assets::readRegularFile(assets::hostFileCalls(), path, largest);
  if (read.whole()) return std::move(read.bytes);
  problem = read.cut ? "is larger than " + std::to_string(largest) + " bytes" : "cannot be read";
  return std::nullopt;
}

bool writePlayerDataFile(const std::filesystem::path& folder, std::string_view name, std::string_view text) {
  std::error_code error;
  // With an error code given, a failure here does not throw; the answer rests on the write's
  // status alone.
  std::filesystem::create_directories(folder, error);
  assets::GameFolderResolver writer(folder);
  return writer.writeFile(name, text) == assets::WriteStatus::Written;
}

}  // namespace shell
