// The characters of the expression language in both widths: the code page
// 932 codes of the full-width forms and the half-width character each stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vars {

inline constexpr std::string_view kHalfWidthExpressionCharacters = "0123456789 \t%()*+-/";

struct FullWidthForm {
  std::uint16_t code;  // lead byte * 256 + trail byte
  char halfWidth;
  bool operatorSign;  // "％", "／", "＊", "－", "＋", "（", "）": a variable name ends before it
};

inline constexpr FullWidthForm kFullWidthForms[] = {
    {0x824F, '0', false}, {0x8250, '1', false}, {0x8251, '2', false}, {0x8252, '3', false}, {0x8253, '4', false},
    {0x8254, '5', false}, {0x8255, '6', false}, {0x8256, '7', false}, {0x8257, '8', false}, {0x8258, '9', false},
    {0x8193, '%', true},  {0x815E, '/', true},  {0x8196, '*', true},  {0x817C, '-', true},  {0x817B, '+', true},
    {0x8169, '(', true},  {0x816A, ')', true},  {0x8140, ' ', false},
};

// fullWidthFormAt relies on this order: the ten digits, then forms leading with 0x81.
static_assert([] {
  for (std::size_t index = 0; index < std::size(kFullWidthForms); ++index)
    if (kFullWidthForms[index].code >> 8 != (index < 10 ? 0x82 : 0x81) ||
        (index < 10 && kFullWidthForms[index].code != 0x824F + index))
      return false;
  return true;
}());

// The form at text[position], when the two bytes there are one of the table.
inline const FullWidthForm* fullWidthFormAt(std::string_view text, std::size_t position) {
  if (position + 1 >= text.size()) return nullptr;
  const auto lead = static_cast<unsigned char>(text[position]);
  const auto trail = static_cast<unsigned char>(text[position + 1]);
  // The digits are one run of codes; the signs and the blank lead with 0x81.
  if (lead == 0x82) return trail >= 0x4F && trail <= 0x58 ? &kFullWidthForms[trail - 0x4F] : nullptr;
  if (lead != 0x81) return nullptr;
  for (std::size_t index = 10; index < std::size(kFullWidthForms); ++index)
    if ((kFullWidthForms[index].code & 0xFF) == trail) return &kFullWidthForms[index];
  return nullptr;
}

}  // namespace vars
