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

// The form at text[position], when the two bytes there are one of the table.
inline const FullWidthForm* fullWidthFormAt(std::string_view text, std::size_t position) {
  if (position + 1 >= text.size()) return nullptr;
  const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(text[position]) * 256 +
                                               static_cast<unsigned char>(text[position + 1]));
  for (const FullWidthForm& form : kFullWidthForms)
    if (form.code == code) return &form;
  return nullptr;
}

}  // namespace vars
