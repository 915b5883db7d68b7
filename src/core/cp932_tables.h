// Code-point tables of Windows code page 932 (generated, see tools/cp932).
#pragma once

#include <cstdint>
#include <span>

namespace core {

struct CodePair {
  std::uint16_t from;
  std::uint16_t to;
};

// Double-byte Shift_JIS code -> Unicode, sorted by Shift_JIS code.
extern const std::span<const CodePair> kShiftJisToUnicode;
// Unicode -> double-byte Shift_JIS code, sorted by code point.
extern const std::span<const CodePair> kUnicodeToShiftJis;

}  // namespace core
