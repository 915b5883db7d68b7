// The protocol's requests and notifications on the store of open documents,
// without any input or output: a message's body in, the bodies to send back
// out, so the server can be driven in a test line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json_value.h"
#include "lsp/document_store.h"

namespace lsp {

class LanguageServer {
 public:
  // The answer to a request, or the diagnostics a change brings, in the
  // order they are to be sent; nothing for most notifications.
  std::vector<std::string> receive(std::string_view body);

  bool exitRequested() const { return exitRequested_; }
  // As the protocol asks: 0 when "exit" came after "shutdown", else 1.
  int exitStatus() const { return shutdownRequested_ ? 0 : 1; }

 private:
  std::vector<std::string> request(const core::JsonValue& id, std::string_view method, const core::JsonValue& params);
  void notification(std::string_view method, const core::JsonValue& params, std::vector<std::string>& out);
  std::string diagnosticsOf(const Document& document) const;
  const Document* documentOf(const core::JsonValue& params) const;

  DocumentStore documents_;
  bool shutdownRequested_ = false;
  bool exitRequested_ = false;
};

}  // namespace lsp
