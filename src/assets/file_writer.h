// Writing whole files to the disk, with every failure told apart; the seam
// through which tests make writes fail.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace assets {

enum class WriteStatus { Written, OpenFailed, WriteFailed, CloseFailed };

// Creates or replaces `path` with `bytes`. A failed write may leave a
// partial file behind: the game folder only writes temporary files with it.
using FileWriter = std::function<WriteStatus(const std::filesystem::path& path, std::string_view bytes)>;

WriteStatus writeHostFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace assets
