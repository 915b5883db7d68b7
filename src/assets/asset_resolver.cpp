// Mapping of scenario file names to host paths inside the game folder.
#include "assets/asset_resolver.h"

#include "core/cp932.h"
#include "core/sjis.h"

namespace assets {

std::optional<std::filesystem::path> AssetResolver::hostPath(std::string_view name) const {
  std::filesystem::path path = gameFolder;
  std::size_t start = 0;
  bool any = false;
  auto addComponent = [&](std::string_view component) {
    if (component.empty() || component == ".") return true;
    if (component == "..") return false;
    path /= core::shiftJisToUtf8(component);
    any = true;
    return true;
  };
  for (std::size_t position = 0; position < name.size(); position += core::characterLength(name, position)) {
    if (name[position] == '\\' || name[position] == '/') {
      if (!addComponent(name.substr(start, position - start))) return std::nullopt;
      start = position + 1;
    }
  }
  if (!addComponent(name.substr(start))) return std::nullopt;
  if (!any) return std::nullopt;
  return path;
}

}  // namespace assets
