// The runtime's own files of one game in the user's data folder (the kept
// volume, the pages read): read whole within a bound, written whole through
// a temporary file, so a failed write leaves the last good file in place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The text of the file at `path`. Nothing when there is no file (`problem`
// left empty: nothing to say) or when it cannot be read whole within
// `largest` bytes (`problem` says why).
std::optional<std::string> readPlayerDataFile(const std::filesystem::path& path, std::size_t largest,
                                              std::string& problem);

// Makes `folder` when needed; false when the file could not be written.
bool writePlayerDataFile(const std::filesystem::path& folder, std::string_view name, std::string_view text);

}  // namespace shell
