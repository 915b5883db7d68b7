// The debug log on standard error, when asked for.
#include "platform/debug_log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::debug_log {

bool enabled() {
  static const bool on = [] {
    const char* value = std::getenv("MONOGATARI_DEBUG");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
  }();
  return on;
}

void write(std::string_view source, std::string_view text) {
  if (!enabled()) return;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // One write per line, so that lines of several threads do not mix.
  std::string line = "monogatari: debug: ";
  line.append(source).append(": ").append(text).append("\n");
  std::fputs(line.c_str(), stderr);
}

}  // namespace platform::debug_log
