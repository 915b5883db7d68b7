// The debug log: what the libraries would write on the terminal by
// themselves, and the platform's notes on what it kept them from trying.
// Players see none of it unless they ask with the environment variable
// MONOGATARI_DEBUG (any value but empty or "0"); then each line goes to
// standard error as "monogatari: debug: SOURCE: TEXT".
#pragma once

#include <string_view>

namespace platform::debug_log {

bool enabled();

// Drops `text` unless the log is enabled; trailing line breaks are trimmed,
// so a library's own line ends the same as ours. Safe from any thread.
void write(std::string_view source, std::string_view text);

}  // namespace platform::debug_log
