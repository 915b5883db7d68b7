// Writing whole new files to the disk, with every failure told apart; the
// seam through which tests make writes fail.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace assets {

enum class WriteStatus { Written, OpenFailed, WriteFailed, CloseFailed };

// Creates `path`, which must not exist yet, with `bytes`, flushed to the
// disk. A failed write may leave a partial file behind: the game folder only
// writes fresh temporary files with it.
using FileWriter = std::function<WriteStatus(const std::filesystem::path& path, std::string_view bytes)>;

// Exclusive create that follows no link, so a link or file placed under the
// name beforehand is never written through.
WriteStatus writeHostFile(const std::filesystem::path& path, std::string_view bytes);

// Flushes a folder's entries (a rename into it) to the disk; failures are
// ignored, as some file systems cannot.
void syncFolder(const std::filesystem::path& folder);

}  // namespace assets
