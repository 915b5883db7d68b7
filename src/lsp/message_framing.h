// The base protocol's framing: a header of "Name: value" lines ended by an
// empty line, of which Content-Length counts the bytes of the JSON body.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// Bodies beyond this are refused: more than any open scenario can be.
inline constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

// The length a "Content-Length: N" line gives (CR LF already taken off);
// nothing for any other header line.
std::optional<std::size_t> contentLengthOf(std::string_view headerLine);

std::string framed(std::string_view body);

}  // namespace lsp
