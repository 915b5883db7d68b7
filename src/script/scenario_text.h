// Pure steps of scenario loading: splitting file bytes into line slots, the
// rewriting of option markers and block ends, and the block balance check.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "script/scenario_store.h"

namespace script {

enum class SplitStatus { Loaded, TooManyLines, LineTooLong };

struct SplitResult {
  SplitStatus status = SplitStatus::Loaded;
  // Lines completed by a line break when the split stopped early.
  int completedLines = 0;
};

// Fills the store from the bytes of a scenario file read as text (CR LF
// becomes LF, 0x1A ends the file). With a key the file's own CR LF pairs are
// dropped to LF, every byte is unscrambled by exclusive-or, and the text then
// follows the same rules, so packed files written either in text mode or byte
// for byte read the same. Sets lineCount.
SplitResult splitScenarioText(std::string_view fileBytes, std::optional<std::uint8_t> byteKey, ScenarioStore& store);

// "＃" followed by digits becomes "＃" and the half-width digits; a line
// beginning "＃＃＃＃" becomes exactly that. Lines 0 to lineCount.
void normaliseMarkers(ScenarioStore& store);

struct BalanceResult {
  enum class Kind { Balanced, ExtraBlockEnd, MissingBlockEnds } kind = Kind::Balanced;
  // ExtraBlockEnd: the 1-based line; MissingBlockEnds: how many are missing.
  int number = 0;
};
BalanceResult checkBlockBalance(const ScenarioStore& store);

}  // namespace script
