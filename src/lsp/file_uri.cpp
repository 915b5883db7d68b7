/*
 * Converts between file URIs and paths byte by byte, so a multi-byte character travels as several
 * %XX groups.
 */
#include "lsp/file_uri.h"

#include <charconv>
#include <cstdio>

namespace lsp {

std::optional<std::filesystem::path> pathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!uri.starts_with(kScheme)) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // "file://host/path": only the local host is ours.
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // The slash stays, which makes the path absolute.
  uri.remove_prefix(slash);
  std::string path;
  for (std::size_t at = 0; at < uri.size(); ++at) {
    unsigned byte = 0;
    // Both digits must parse: %20 becomes a space, while %zz or a cut-off %2 is kept as written.
    if (uri[at] == '%' && at + 2 < uri.size() &&
        std::from_chars(uri.data() + at + 1, uri.data() + at + 3, byte, 16).ptr == uri.data() + at + 3) {
      path += static_cast<char>(byte);
      at += 2;
    } else {
      path += uri[at];
    }
  }
  return std::filesystem::path(path);
}

std::string uriOfPath(const std::filesystem::path& path) {
  std::string uri = "file://";
  // Unsigned, so byte E7 prints as %E7 and is not sign-extended to FFFFFFE7.
  for (const unsigned char c : path.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~/").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      // Room for the percent sign, two digits and the closing null.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace lsp
