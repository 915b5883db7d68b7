// What the game checker found: one report the game would show, at the line
// of the scenario file that makes it.
#pragma once

#include <string>
#include <vector>

namespace authoring {

struct Finding {
  std::string file;     // Shift_JIS, as the game names the file
  int line = 0;         // 1-based line of the file
  std::string message;  // Shift_JIS: the message the game shows
  std::string detail;   // Shift_JIS: its second line
  std::string gloss;    // UTF-8: what it means, where the message alone is unclear
};

using Findings = std::vector<Finding>;

// "1 finding", "2 findings".
std::string findingCount(std::size_t count);

// "FILE:LINE: message: detail (gloss)" lines in UTF-8, one a finding, with
// control bytes written as "\x1B" (see core::escapeControlBytes).
std::string findingsAsText(const Findings& findings);
// A JSON array of objects with the fields file, line, message, detail and
// gloss, in UTF-8; control characters as JSON's "\u001b".
std::string findingsAsJson(const Findings& findings);

}  // namespace authoring
