/*
 * Runs the server over two streams: reads a header, then exactly that many bytes of body, hands
 * them to LanguageServer and writes each reply framed. Both readers share the input, so each must
 * stop exactly where the next part begins.
 */
#include "lsp/server_loop.h"

#include <optional>
#include <string>

#include "lsp/language_server.h"
#include "lsp/message_framing.h"

namespace lsp {
namespace {

// A header line longer than this is not the protocol's.
constexpr std::size_t kMaxHeaderLine = 1024;

// The next header's body length; nothing once the input ends.
std::optional<std::size_t> readHeader(std::istream& in, std::ostream& log) {
  std::optional<std::size_t> length;
  std::string line;
  while (true) {
    line.clear();
    char c = 0;
    // Characters past the limit are dropped but still read, so memory stays bounded and the next
    // line starts in the right place.
    while (in.get(c) && c != '\n')
      if (line.size() < kMaxHeaderLine) line += c;
    if (!in) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (length) return length;
      log << "monogatari lsp: a header without Content-Length is skipped\n";
      continue;
    }
    if (const std::optional<std::size_t> given = contentLengthOf(line)) length = given;
  }
}

}  // namespace

int serveLanguage(std::istream& in, std::ostream& out, std::ostream& log) {
  LanguageServer server;
  std::string body;
  while (!server.exitRequested()) {
    const std::optional<std::size_t> length = readHeader(in, log);
    if (!length) break;
    // Tested before the resize, so a header alone cannot make the buffer grow past the limit.
    if (*length > kMaxBodyBytes) {
      log << "monogatari lsp: a message of " << *length << " bytes is too long and skipped\n";
      in.ignore(static_cast<std::streamsize>(*length));
      continue;
    }
    body.resize(*length);
    // A body cut short by the end of input is not parsed.
    if (!in.read(body.data(), static_cast<std::streamsize>(body.size()))) break;
    for (const std::string& reply : server.receive(body)) out << framed(reply);
    // The editor waits for these replies, so they must not stay in the buffer.
    out.flush();
  }
  return server.exitRequested() ? server.exitStatus() : 1;
}

}  // namespace lsp
