/*
 * Reads a body's length from a header line and puts such a header before an outgoing body.
 */
#include "lsp/message_framing.h"

#include <charconv>

namespace lsp {

std::optional<std::size_t> contentLengthOf(std::string_view headerLine) {
  constexpr std::string_view kName = "content-length:";
  if (headerLine.size() < kName.size()) return std::nullopt;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    const char c = headerLine[i];
    // Header names match in any letter case; only ASCII capitals are folded.
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kName[i]) return std::nullopt;
  }
  std::string_view value = headerLine.substr(kName.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  // The whole value must be a number that fits: 12 gives 12, while 12a, -1, an empty value or an
  // overflow gives nothing.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return length;
}

std::string framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

}  // namespace lsp
