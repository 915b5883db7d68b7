// Where a name on a line is defined: a label's line, or the scenario file a
// sub-scenario line names (and a label in it, on the line after the name).
#pragma once

#include <filesystem>
#include <optional>

#include "lsp/document_store.h"

namespace lsp {

struct Location {
  std::filesystem::path path;
  int line = 0;       // 0-based
  int endColumn = 0;  // in UTF-16 units; the range starts at column 0
};

std::optional<Location> definitionAt(const DocumentStore& documents, const Document& document, int line);

}  // namespace lsp
