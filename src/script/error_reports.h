// The record of the error screens shown: every scenario mistake painted, for
// state dumps.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace script {

struct ReportedError {
  std::string message;  // Shift_JIS
  std::string detail;   // Shift_JIS
};

// Reports that drew a screen, oldest first, for state dumps. Bounded so a
// scenario that loops over a mistake cannot grow it without end.
struct ErrorReports {
  static constexpr std::size_t kKept = 10000;
  std::vector<ReportedError> shown;
  std::size_t dropped = 0;
};

}  // namespace script
