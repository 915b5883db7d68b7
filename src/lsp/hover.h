// The short description of the command on a line, shown as the pointer
// rests on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lsp {

struct Hover {
  std::string markdown;
  int endColumn = 0;  // the command's spelling is marked, from column 0
};

// Nothing for a line that holds no command.
std::optional<Hover> hoverOf(std::string_view utf8Line);

}  // namespace lsp
