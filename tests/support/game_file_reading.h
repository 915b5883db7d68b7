// The whole of a game file as the game folder reads it, for comparisons in
// tests; nothing when it cannot be read whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assets/game_folder_resolver.h"

namespace testing_support {

inline std::optional<std::string> wholeGameFile(const assets::GameFolderResolver& folder, std::string_view name) {
  assets::FileRead file = folder.readFile(name, std::size_t{1} << 30);
  if (!file.whole()) return std::nullopt;
  return std::move(file.bytes);
}

}  // namespace testing_support
