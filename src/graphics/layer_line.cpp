// Splitting a transition's layer line into its name and position parts.
#include "graphics/layer_line.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/sjis.h"

namespace graphics {
namespace {

constexpr std::string_view kFullWidthSpace = "\x81\x40";

bool isHalfWidthBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

std::string_view skipLeadingBlanks(std::string_view text) {
  for (;;) {
    if (!text.empty() && isHalfWidthBlank(text.front())) {
      text.remove_prefix(1);
    } else if (text.starts_with(kFullWidthSpace)) {
      text.remove_prefix(kFullWidthSpace.size());
    } else {
      return text;
    }
  }
}

std::string_view dropTrailingBlanks(std::string_view text) {
  for (;;) {
    // Only a full-width space that starts on a character boundary counts.
    const std::optional<std::size_t> last = core::findLastText(text, kFullWidthSpace);
    if (last && *last + kFullWidthSpace.size() == text.size()) {
      text.remove_suffix(kFullWidthSpace.size());
    } else if (!text.empty() && isHalfWidthBlank(text.back())) {
      // No trail byte is below 0x40, so a blank byte is always a blank.
      text.remove_suffix(1);
    } else {
      return text;
    }
  }
}

// The bracketed expression after `marker`, if the marker is there.
void findPart(std::string_view text, std::string_view marker, std::optional<std::string>& expression, bool& unclosed) {
  const std::optional<std::size_t> at = core::findText(text, marker);
  if (!at) return;
  const std::string_view rest = text.substr(*at + marker.size());
  const std::optional<std::size_t> close = core::findText(rest, core::sjis("）"));
  if (!close) {
    unclosed = true;
    return;
  }
  expression = std::string(rest.substr(0, *close));
}

}  // namespace

LayerLineParts splitLayerLine(std::string_view line) {
  static const std::string xMarker = core::sjis("＃Ｘ（");
  static const std::string yMarker = core::sjis("＃Ｙ（");
  LayerLineParts parts;
  const std::string_view text = skipLeadingBlanks(line);
  const std::size_t nameEnd = std::min(core::findText(text, xMarker).value_or(text.size()),
                                       core::findText(text, yMarker).value_or(text.size()));
  const std::string_view name = dropTrailingBlanks(text.substr(0, nameEnd));
  if (name.size() > kLayerLineNameBytes) {
    // A character is never split: the cut falls before one that would not fit.
    std::size_t cut = 0;
    while (cut + core::characterLength(name, cut) <= kLayerLineNameBytes) cut += core::characterLength(name, cut);
    parts.name = name.substr(0, cut);
    return parts;
  }
  parts.name = name;
  const std::string_view positions = text.substr(nameEnd);
  findPart(positions, xMarker, parts.xExpression, parts.xUnclosed);
  findPart(positions, yMarker, parts.yExpression, parts.yUnclosed);
  return parts;
}

}  // namespace graphics
