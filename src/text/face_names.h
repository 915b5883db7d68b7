// Face names of the scenario: the face keywords of "＃フォント" and the
// other font commands, and the installed faces that stand in for the kit's
// standard faces.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The kit's standard faces (Shift_JIS spellings are made from these).
inline constexpr const char* kProportionalGothic = "ＭＳ Ｐゴシック";
inline constexpr const char* kFixedGothic = "ＭＳ ゴシック";
inline constexpr const char* kProportionalMincho = "ＭＳ Ｐ明朝";
inline constexpr const char* kFixedMincho = "ＭＳ 明朝";

// A face line to a face name (Shift_JIS): a line that begins with "ゴシック"
// or "明朝" names the proportional face of that style, or the fixed-pitch
// one when "固定" stands anywhere in it; any other line is itself the name.
std::string resolveFaceName(std::string_view line);

// Whether the line begins with one of the face keywords.
bool beginsWithFaceKeyword(std::string_view line);

// The installed family (UTF-8) that draws one of the four standard faces,
// or empty for any other name.
std::string standardFaceFamily(std::string_view shiftJisFace);

}  // namespace text
