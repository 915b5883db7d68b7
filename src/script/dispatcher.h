// The command dispatcher: executes one scenario line by an ordered walk of
// tests and the keyword table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Engine;

namespace script {

using CommandHandler = void (*)(Engine&);

enum class MatchKind {
  BeginsWith,    // plain byte prefix
  ContainsText,  // findText anywhere in the line
};

struct KeywordRow {
  int row;              // number of the row; spellings of one row share it
  const char* keyword;  // UTF-8 source spelling
  MatchKind match;
  CommandHandler handler;
};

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
  std::string clickWaitWord_, stringAssignWord_, textInputWord_, textStyleWord_;
  std::string commentHalf_, commentFull_;
};

}  // namespace script
