// The scenarios the editor has open, with the text it last sent.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace lsp {

struct Document {
  std::string uri;
  std::filesystem::path path;  // lexically normal
  std::string text;            // UTF-8, as the editor holds it
};

// By URI.
using DocumentStore = std::map<std::string, Document, std::less<>>;

}  // namespace lsp
