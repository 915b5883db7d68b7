// Byte and word scrambling, and the copies made with them.
#include "assets/packed_file.h"

#include <optional>
#include <string>

#include "assets/game_folder_resolver.h"

namespace assets {
namespace {

template <typename Transform>
bool copyTransformed(GameFolderResolver& folder, std::string_view source, std::string_view destination,
                     Transform transform) {
  std::optional<std::string> bytes = folder.readFile(source);
  if (!bytes || bytes->empty()) return false;
  transform(std::span<char>(*bytes));
  return folder.writeFile(destination, *bytes) == WriteStatus::Written;
}

}  // namespace

bool byteScrambleCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination,
                      std::uint8_t key) {
  return copyTransformed(folder, source, destination, [key](std::span<char> bytes) { byteScramble(bytes, key); });
}

bool wordScrambleCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination,
                      std::uint32_t key) {
  return copyTransformed(folder, source, destination, [key](std::span<char> bytes) { wordScramble(bytes, key); });
}

bool plainCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination) {
  return copyTransformed(folder, source, destination, [](std::span<char>) {});
}

}  // namespace assets
