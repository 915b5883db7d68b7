// Blocks of alternatives: "＃選択" or "＃分岐…" opens one, markers "＃0",
// "＃1", ... begin the alternatives and "＃＃＃＃" closes it. Blocks nest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/scenario_store.h"

namespace script {

enum class BlockSearch {
  // The marker at the top level of the current block (not bounded by the
  // block's end).
  Marker,
  // The end of the current block.
  BlockEnd,
};

// The first line after `fromLine` that equals `text` at the depth the mode
// asks for, or -1. Lines of nested blocks are passed over.
int findBlockTarget(const ScenarioStore& store, int fromLine, std::string_view text, BlockSearch mode);

// The opener of the innermost block that holds `line`, looking back from
// it; -1 at the top level.
int findBlockOpener(const ScenarioStore& store, int line);

// Every "＃＃＃＃" paired with the nearest opener before it that is still
// open, as blocks nest: the openers left without one, outermost first, and
// the block ends that find none. Lines 0 to lineCount.
struct BlockPairing {
  std::vector<int> unclosedOpeners;
  std::vector<int> extraEnds;
};
BlockPairing pairBlocks(const ScenarioStore& store);

// The marker line of an alternative: "＃" and the number in decimal.
std::string markerText(int number);

}  // namespace script
