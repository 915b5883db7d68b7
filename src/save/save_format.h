// The save file text: both variable tables, the sub-scenario history and
// the current line, in sections of Shift_JIS lines ending with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/call_stack.h"
#include "vars/variable_table.h"

namespace save {

// The read buffer's limits: lines and bytes per line.
inline constexpr std::size_t kMaxSaveLines = 23190;
inline constexpr std::size_t kMaxSaveLineBytes = 210;
// A file longer than this cannot fit the buffer: its first bytes already
// hold a line or a count too many, so no more of it is read.
inline constexpr std::size_t kSaveReadBytes = (kMaxSaveLines + 1) * (kMaxSaveLineBytes + 2);

std::string writeSaveText(const vars::VariableTable& numeric, const vars::StringVariableTable& strings,
                          const script::ScenarioCallStack& callStack, int currentLine);

struct SavedLevel {
  std::string fileName;
  int returnLine = 0;
};

struct LoadedSave {
  std::vector<std::pair<std::string, int>> numeric;          // name, value; in table order
  std::vector<std::pair<std::string, std::string>> strings;  // name, value
  // The history, read only when the position is to be restored.
  bool levelZeroIsStart = false;
  std::vector<SavedLevel> levels;  // levels 0 ... depth
  int currentLine = 0;
};

struct ReadResult {
  std::optional<LoadedSave> save;
  std::string errorMessage;  // Shift_JIS, when `save` is empty; the caller adds the path
};

// Validates the whole text against the running game (`current`: the
// declared numeric variables) before anything is taken from it. Counts,
// depths, line numbers, names and values that do not fit the tables are
// refused like a foreign format.
ReadResult readSaveText(std::string_view bytes, const vars::VariableTable& current, bool withPosition);

}  // namespace save
