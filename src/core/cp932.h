// Conversion between Shift_JIS (Windows code page 932) and Unicode, used only
// at the edges: glyphs, message boxes, file-system names and state dumps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the character starting at `position` and moves `position` past it.
// Undefined codes decode to U+FFFD; a lead byte at the end of the text is one
// character by itself.
char32_t decodeShiftJisCharacter(std::string_view text, std::size_t& position);

std::u32string shiftJisToCodePoints(std::string_view text);
std::string shiftJisToUtf8(std::string_view text);

// Characters that code page 932 cannot spell become "?".
std::string utf8ToShiftJis(std::string_view utf8);

// The helper for the program's own Japanese literals: source files are UTF-8,
// the engine works in Shift_JIS.
inline std::string sjis(std::string_view utf8) { return utf8ToShiftJis(utf8); }

void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace core
