// Where a game that cannot write its own folder (a CD image, a system-wide
// install) keeps its saves, work files and screenshots: the user's data
// folder, $XDG_DATA_HOME/monogatari/<name of the game's folder>/
// (~/.local/share when XDG_DATA_HOME is unset), found again on every run.
#pragma once

#include <filesystem>
#include <optional>

namespace assets {

class GameFolderResolver;

// The data folder for a game folder; nothing without a home folder.
std::optional<std::filesystem::path> userDataFolder(const std::filesystem::path& gameFolder);

// Whether a file can be made in the folder: tried with a temporary file, so
// read-only mounts and missing rights both count, whoever runs the game.
bool folderAcceptsWrites(const std::filesystem::path& folder);

enum class MakeFolder { Yes, No };

// Sends the game folder's writes to the data folder when the game folder
// cannot be written and the data folder can (made first with
// MakeFolder::Yes). A writable game folder keeps its files where the game
// expects them.
void chooseWriteFolder(GameFolderResolver& folder, MakeFolder make);

}  // namespace assets
