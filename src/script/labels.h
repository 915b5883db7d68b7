// Label search in the loaded scenario.
#pragma once

#include <string_view>

#include "script/scenario_store.h"

namespace script {

// Builds the store's label index: every line 1 ... lineCount that follows a
// line beginning with "＃ラベル", the first of equal names kept. Runs after
// each load, once the lines are final.
void indexLabels(ScenarioStore& store);

// Index of the first line 1 ... lineCount that equals `name` byte for byte
// and follows a line beginning with "＃ラベル"; -1 when there is none. The
// index is the name line, so a jump to it continues after the name. Reads
// the index, so one search costs the same in short and long scenarios.
int findLabel(const ScenarioStore& store, std::string_view name);

}  // namespace script
