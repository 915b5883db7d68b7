// The layer lines of "＃全オーバーラップ" and "＃ワイプ": a picture name, then
// optionally "＃Ｘ（expression）" and "＃Ｙ（expression）" for its position.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace graphics {

// Names are cut to this many bytes; a cut name has no position.
inline constexpr std::size_t kLayerLineNameBytes = 255;

struct LayerLineParts {
  // Shift_JIS, without the blanks around it.
  std::string name;
  // The text inside the brackets, when the part is there.
  std::optional<std::string> xExpression;
  std::optional<std::string> yExpression;
  // The part is there but its closing bracket is not.
  bool xUnclosed = false;
  bool yUnclosed = false;
};

// Splits the line; leading half-width and full-width blanks are skipped.
LayerLineParts splitLayerLine(std::string_view line);

}  // namespace graphics
