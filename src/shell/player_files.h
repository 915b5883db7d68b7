// The runtime's own small files for one game in the user's data folder (the
// player's volume, the window): found, read within a size, and written whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Engine;

namespace shell {

// The data folder of the engine's game, or nothing without a home folder.
std::optional<std::filesystem::path> playerFilesFolder(const Engine& engine);

// The file's bytes. Nothing with `problem` empty when there is no such file
// (nothing to say); nothing with `problem` saying why when it cannot be
// used ("cannot be read", "is larger than N bytes").
std::optional<std::string> readPlayerFile(const std::filesystem::path& path, std::size_t largest, std::string& problem);

// Written whole through a temporary file, so that a failed write leaves the
// last good file in place; the folder is made when missing. False when it
// could not be written.
bool writePlayerFile(const std::filesystem::path& folder, std::string_view name, const std::string& text);

}  // namespace shell
