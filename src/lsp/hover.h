// The short description of the command on a line, shown as the pointer
// rests on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/keyword_row.h"

namespace lsp {

struct Hover {
  std::string markdown;
  int endColumn = 0;  // the command's spelling is marked, from column 0
};

// The words of the command tables for the row (or another spelling of it);
// empty when the tables do not show it.
std::string_view descriptionOf(const script::KeywordRow& row);

// Nothing for a line that holds no command.
std::optional<Hover> hoverOf(std::string_view utf8Line);

}  // namespace lsp
