// What the editor offers while an author types: every spelling of every
// command, the labels of the scenario, the variables the game declares and
// the files of its folder.
#pragma once

#include <string>
#include <vector>

#include "lsp/document_store.h"

namespace lsp {

// The kinds of the protocol's completion items that are used here.
enum class CompletionKind { Variable = 6, Keyword = 14, File = 17, Reference = 18 };

struct CompletionItem {
  std::string label;  // UTF-8
  CompletionKind kind;
  std::string detail;
};

std::vector<CompletionItem> complete(const DocumentStore& documents, const Document& document);

}  // namespace lsp
