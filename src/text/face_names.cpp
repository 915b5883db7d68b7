// Face keywords and the families that stand in for the standard faces.
#include "text/face_names.h"

#include "core/cp932.h"
#include "core/sjis.h"

namespace text {

// Only the start of the line counts, so a face name with "ゴシック" further in, such as "ＭＳ ゴシック", is
// not a keyword line.
bool beginsWithFaceKeyword(std::string_view line) {
  static const std::string gothic = core::sjis("ゴシック");
  static const std::string mincho = core::sjis("明朝");
  return core::beginsWith(line, gothic) || core::beginsWith(line, mincho);
}

// "ゴシック固定" gives "ＭＳ ゴシック" and "明朝" alone gives "ＭＳ Ｐ明朝". "固定" has no effect unless one of the two
// keywords opens the line.
std::string resolveFaceName(std::string_view line) {
  static const std::string gothic = core::sjis("ゴシック");
  static const std::string mincho = core::sjis("明朝");
  static const std::string fixed = core::sjis("固定");
  const bool fixedPitch = core::findText(line, fixed).has_value();
  if (core::beginsWith(line, gothic)) return core::sjis(fixedPitch ? kFixedGothic : kProportionalGothic);
  if (core::beginsWith(line, mincho)) return core::sjis(fixedPitch ? kFixedMincho : kProportionalMincho);
  return std::string(line);
}

// The name must match byte for byte. An empty result sends FontCatalog::locate on to the font
// folder; a family returned here is looked up in fontconfig alone.
std::string standardFaceFamily(std::string_view shiftJisFace) {
  static const struct {
    std::string face;
    const char* family;
  } kStandardFaces[] = {
      {core::sjis(kProportionalGothic), "IPAPGothic"},
      {core::sjis(kFixedGothic), "IPAGothic"},
      {core::sjis(kProportionalMincho), "IPAPMincho"},
      {core::sjis(kFixedMincho), "IPAMincho"},
  };
  for (const auto& standard : kStandardFaces)
    if (shiftJisFace == standard.face) return standard.family;
  return {};
}

}  // namespace text
