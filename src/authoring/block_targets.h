// The marker and block-end search of choice and branch blocks, as the
// interpreter makes it when a choice is made or a marker is reached.
#pragma once

#include <string_view>

#include "script/scenario_store.h"

namespace authoring {

enum class BlockSearch {
  Marker,    // the marker at the top level of the current block
  BlockEnd,  // the end of the current block
};

// The line after `fromLine` that equals `text` at the depth the search looks
// for, with nested blocks passed over; -1 when the scenario ends first.
int findBlockTarget(const script::ScenarioStore& store, int fromLine, std::string_view text, BlockSearch search);

}  // namespace authoring
