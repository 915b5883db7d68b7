// Shift_JIS character stepping and the searches the interpreter is built on.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

// A byte in 0x80-0x9F or 0xE0-0xFF leads a two-byte character.
constexpr bool isLeadByte(unsigned char byte) { return (byte >= 0x80 && byte <= 0x9F) || byte >= 0xE0; }

// Length in bytes of the character at `position`: 2 for a lead byte that has a
// byte after it, else 1 (also at or past the end, so loops always advance).
constexpr std::size_t characterLength(std::string_view text, std::size_t position) {
  return position + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[position])) ? 2 : 1;
}

// First and last occurrence of `key`, trying character starts only, so a key
// never matches across a character boundary (a trail byte 0x5C is no "\").
std::optional<std::size_t> findText(std::string_view text, std::string_view key);
std::optional<std::size_t> findLastText(std::string_view text, std::string_view key);

// Plain byte tests.
constexpr bool beginsWith(std::string_view text, std::string_view key) { return text.starts_with(key); }
// A plain loop: keys are a few bytes, and the library's search calls memchr
// again at every occurrence of the first byte, which full-width text is full of.
constexpr bool containsBytes(std::string_view text, std::string_view key) {
  for (std::size_t position = 0; position + key.size() <= text.size(); ++position) {
    std::size_t matched = 0;
    while (matched < key.size() && text[position + matched] == key[matched]) ++matched;
    if (matched == key.size()) return true;
  }
  return false;
}

}  // namespace core
