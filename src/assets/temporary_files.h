// The temporary files through which the game folder replaces a file: a
// fresh name no one can place beforehand, a pattern that no game file name
// can take, and the removal of those an interrupted write left behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace assets {

// "~partial." and 16 random hexadecimal digits.
std::string newTemporaryFileName();

// Whether a name on disk (in any letter case) has the temporary pattern.
// Game file names of that pattern name no file, so a leftover is never
// read, replaced or loaded as a game's file.
bool isTemporaryFileName(std::string_view diskName);

// Folders of the temporary pattern: kept as any folder, or deleted with all
// they hold (where only the packer makes them, for a packed game's new
// folders before they take their names).
enum class TemporaryFolders { Kept, Removed };

// Deletes the temporary files in the folder and its subfolders; links are
// not followed.
void removeTemporaryLeftovers(const std::filesystem::path& root, TemporaryFolders folders = TemporaryFolders::Kept);

}  // namespace assets
