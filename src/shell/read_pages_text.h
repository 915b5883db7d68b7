// The pages a player has read, per scenario file and line, and their text
// in the user's data folder (never in the game folder): a heading, then one
// line per scenario file, its name in UTF-8, a colon and the lines read as
// numbers and ranges ("start.txt: 3-40 52 60-61"). Windows names hold no
// colon, so the first one ends the name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "session/skip_state.h"

namespace shell {

inline constexpr std::string_view kReadPagesFileName = "monogatari-read.txt";
// A scenario holds at most 4510 line slots (4500 lines and the closing ones).
inline constexpr int kReadLinesPerFile = 4510;
// Files beyond these are played without being remembered: the set stays
// within half a megabyte, and its text within the largest file read back.
inline constexpr std::size_t kReadFilesMost = 1000;
// Every line of every file read, alternately, writes about 11.3 KB a file.
inline constexpr std::size_t kReadPagesLargest = 16 * 1024 * 1024;

// The name a scenario file is remembered by: ASCII letters in lower case,
// Shift_JIS trail bytes left alone.
std::string readPagesFileKey(std::string_view shiftJisName);

bool pageRead(const session::ReadPages& read, const std::string& fileKey, int line);
// True when the page was not read before and is now remembered.
bool markPageRead(session::ReadPages& read, const std::string& fileKey, int line);

std::string formatReadPages(const session::ReadPages& read);
// Nothing when the text is not such a list, and `problem` says where.
std::optional<session::ReadPages> parseReadPages(std::string_view text, std::string& problem);

}  // namespace shell
