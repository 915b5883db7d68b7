// The system's font configuration, asked which font file serves a family
// name. One implementation per system: platform/fontconfig/font_lookup.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The configuration's best face for a family, which may be of a completely
// different family: `families` says which it is.
struct FontMatch {
  std::vector<std::string> families;  // UTF-8
  std::optional<std::string> file;
  int index = 0;  // of the face inside the file
};

// Nothing when the configuration cannot be asked. The family is taken
// literally, '-', ':' and ',' included.
std::optional<FontMatch> bestFontFor(const std::string& family);

}  // namespace platform
