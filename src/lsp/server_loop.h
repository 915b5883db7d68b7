// "monogatari lsp": the language server over a pair of streams (standard
// input and output), until the editor says "exit" or the input ends.
#pragma once

#include <istream>
#include <ostream>

namespace lsp {

// The process's exit status: 0 after "shutdown" and "exit", else 1 (also
// when the input ends first). Bad
// frames and bodies are reported on `log` and skipped.
int serveLanguage(std::istream& in, std::ostream& out, std::ostream& log);

}  // namespace lsp
