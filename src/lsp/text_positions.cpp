/*
 * Splits text into lines and converts between UTF-8 bytes and UTF-16 columns. The functions step
 * through the bytes by sequenceLength, and the two that count columns take a byte that opens no
 * sequence as one column.
 */
#include "lsp/text_positions.h"

namespace lsp {
namespace {

// Bytes of the UTF-8 sequence its lead byte opens; 0 for a byte that opens none.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  // 0x80 to 0xC1 are continuation bytes or leads of overlong forms; 0xF5 and above would pass
  // U+10FFFF.
  return 0;
}

}  // namespace

// The views point into text, which must outlive them. Empty text gives one empty line, and a final
// LF adds an empty last line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find('\n', begin);
    std::string_view line = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) return lines;
    begin = end + 1;
  }
}

int utf16Length(std::string_view utf8) {
  int units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const int length = sequenceLength(static_cast<unsigned char>(utf8[at]));
    units += length == 4 ? 2 : 1;
    at += length == 0 ? 1 : static_cast<std::size_t>(length);
  }
  return units;
}

// In あ𠮷b column 3 gives byte 7, past 3 and 4 bytes. A column inside a surrogate pair, such as 2
// here, also moves to the character's end, 7.
std::size_t byteOffsetOfColumn(std::string_view utf8Line, int column) {
  std::size_t at = 0;
  for (int units = 0; at < utf8Line.size() && units < column;) {
    const int length = sequenceLength(static_cast<unsigned char>(utf8Line[at]));
    units += length == 4 ? 2 : 1;
    at += length == 0 ? 1 : static_cast<std::size_t>(length);
  }
  // A sequence cut off at the line's end can carry the offset past it.
  return at < utf8Line.size() ? at : utf8Line.size();
}

bool isUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const int length = sequenceLength(static_cast<unsigned char>(bytes[at]));
    if (length == 0 || at + static_cast<std::size_t>(length) > bytes.size()) return false;
    // Each following byte must have the form 10xxxxxx.
    for (int i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]) & 0xC0) != 0x80) return false;
    at += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace lsp
