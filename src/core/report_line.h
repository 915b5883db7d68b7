// One report of a game's scenarios as a line for a terminal, the form the
// checker lists its findings in and the running game writes its error
// screens to standard error in, so that editors read both alike.
#pragma once

#include <string>
#include <string_view>

namespace core {

// "FILE:LINE: message: detail" in UTF-8 from the game's Shift_JIS texts,
// their control bytes escaped (see escapeControlBytes); without a detail, no
// ": detail". No line end: callers add their own.
std::string reportLine(std::string_view fileShiftJis, int line, std::string_view messageShiftJis,
                       std::string_view detailShiftJis);

}  // namespace core
