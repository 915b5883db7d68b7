// A message for the error screen, produced by a pure operation and shown by
// its command.
#pragma once

#include <string>
#include <vector>

namespace vars {

struct Report {
  std::string message;  // Shift_JIS
  std::string detail;   // Shift_JIS
};

using Reports = std::vector<Report>;

}  // namespace vars
