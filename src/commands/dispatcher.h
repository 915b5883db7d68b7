// The command dispatcher: executes one scenario line by an ordered walk of
// the keyword table, with the blocks between the rows that work inside an
// open text block and the rest.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/keyword_row.h"

namespace script {

class CommandDispatcher {
 public:
  // `table` in the order of testing; it outlives the dispatcher.
  explicit CommandDispatcher(std::span<const KeywordRow> table);

  // Executes line currentLine of the store.
  void dispatch(Engine& engine) const;

  // The first table row whose keyword matches the line, or null.
  const KeywordRow* findRow(std::string_view line) const;

 private:
  struct Prepared {
    const KeywordRow* row;
    std::string keyword;  // Shift_JIS
  };
  std::vector<Prepared> rows_;
};

}  // namespace script
