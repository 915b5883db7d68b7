// What the server knows of the game a scenario belongs to: its folder, its
// labels and the texts of its scenarios, open or on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/document_store.h"

namespace lsp {

// The scenario's own folder or the nearest above it that holds a start
// scenario (start.txt or start.st1).
std::optional<std::filesystem::path> gameFolderOf(const std::filesystem::path& scenario);

// The 0-based lines that are labels: each follows a line beginning with ＃ラベル.
std::vector<int> labelLines(const std::vector<std::string_view>& lines);

// UTF-8: the open document's text, else the file's, decoded from Shift_JIS;
// empty for a file that cannot be read.
std::string scenarioText(const DocumentStore& documents, const std::filesystem::path& path);

// A name as the game's files are named on disk, in UTF-8 (a name stored in
// Shift_JIS is decoded).
std::string displayName(const std::filesystem::path& name);

}  // namespace lsp
