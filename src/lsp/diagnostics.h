// The checker's findings in one open scenario, as the editor marks them.
#pragma once

#include <string>
#include <vector>

#include "lsp/document_store.h"

namespace lsp {

struct Diagnostic {
  int line = 0;        // 0-based
  int endColumn = 0;   // the whole line is marked: its length in UTF-16 units
  std::string message; // UTF-8: the game's message, its detail and what it means
};

// The whole game is checked, with the open documents' texts in place of
// their files, and what falls in `document` is kept.
std::vector<Diagnostic> diagnose(const DocumentStore& documents, const Document& document);

}  // namespace lsp
