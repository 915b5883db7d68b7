// The checker's findings in one open scenario, as the editor marks them.
#pragma once

#include <string>
#include <vector>

#include "lsp/document_store.h"

namespace lsp {

// The protocol's severities that are used here.
enum class Severity { Error = 1, Information = 3 };

struct Diagnostic {
  int line = 0;         // 0-based
  int endColumn = 0;    // the whole line is marked: its length in UTF-16 units
  std::string message;  // UTF-8: the game's message, its detail and what it means
  Severity severity = Severity::Error;
};

// The whole game is checked, with the open documents' texts in place of
// their files, and what falls in `document` is kept. A scenario the game
// never reaches is not checked, and is marked so on its first line.
std::vector<Diagnostic> diagnose(const DocumentStore& documents, const Document& document);

}  // namespace lsp
