// Font look-up through fontconfig.
#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace platform {

std::optional<FontMatch> bestFontFor(const std::string& family) {
  // The library's current configuration (loaded once by fontconfig itself)
  // keeps repeated look-ups cheap and sees fonts added to it for the run.
  FcConfig* config = nullptr;
  // A pattern built by hand rather than parsed from a name, so that family
  // names holding '-', ':' or ',' are taken literally.
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  std::optional<FontMatch> found;
  if (FcConfigSubstitute(config, pattern, FcMatchPattern)) {
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
      found.emplace();
      FcChar8* name = nullptr;
      for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        found->families.emplace_back(reinterpret_cast<const char*>(name));
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found->file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &found->index) != FcResultMatch) found->index = 0;
      }
      FcPatternDestroy(match);
    }
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace platform
