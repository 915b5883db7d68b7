// "file://" URIs as editors send them, and back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// Nothing for a URI of another scheme.
std::optional<std::filesystem::path> pathOfUri(std::string_view uri);
// Bytes other than letters, digits and "-._~/" are written %XX.
std::string uriOfPath(const std::filesystem::path& path);

}  // namespace lsp
