// Lines and columns of the editor's UTF-8 text. The protocol counts columns
// in UTF-16 code units: a kana is one unit, a character beyond the basic
// plane two, whatever its length in UTF-8 bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lsp {

// Split at LF; a CR before it is not part of the line.
std::vector<std::string_view> splitLines(std::string_view text);

// UTF-16 code units of the UTF-8 text.
int utf16Length(std::string_view utf8);

// The byte offset of the UTF-16 column in the line; the line's end for a
// column past it.
std::size_t byteOffsetOfColumn(std::string_view utf8Line, int column);

// Whether the bytes are well-formed UTF-8 (file names on disk may be
// Shift_JIS instead).
bool isUtf8(std::string_view bytes);

}  // namespace lsp
