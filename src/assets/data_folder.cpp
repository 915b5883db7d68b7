// The user's data folder for read-only games.
#include "assets/data_folder.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/file_writer.h"
#include "assets/game_folder_resolver.h"
#include "assets/temporary_files.h"

namespace assets {

std::optional<std::filesystem::path> userDataFolder(const std::filesystem::path& gameFolder) {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  std::string name = gameFolder.lexically_normal().filename().string();
  if (name.empty() || name == "." || name == "..") name = "game";
  return base / "monogatari" / name;
}

bool folderAcceptsWrites(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / newTemporaryFileName();
  if (writeHostFile(probe, {}) != WriteStatus::Written) {
    std::error_code error;
    std::filesystem::remove(probe, error);
    return false;
  }
  std::error_code error;
  return std::filesystem::remove(probe, error);
}

void chooseWriteFolder(GameFolderResolver& folder, MakeFolder make) {
  if (folderAcceptsWrites(folder.root())) return;
  const std::optional<std::filesystem::path> data = userDataFolder(folder.root());
  if (!data) return;
  std::error_code error;
  if (make == MakeFolder::Yes) std::filesystem::create_directories(*data, error);
  if (!std::filesystem::is_directory(*data, error) || !folderAcceptsWrites(*data)) {
    if (make == MakeFolder::Yes)
      std::fprintf(stderr, "monogatari: neither the game folder nor %s can be written; saves will fail\n",
                   data->c_str());
    return;
  }
  folder.redirectWrites(*data);
  if (make == MakeFolder::Yes)
    std::fprintf(stderr, "monogatari: the game folder cannot be written; saves go to %s\n", data->c_str());
}

}  // namespace assets
