// Label search in the loaded scenario.
#pragma once

#include <string_view>

#include "script/scenario_store.h"

namespace script {

// Index of the first line 1 ... lineCount that equals `name` byte for byte
// and follows a line beginning with "＃ラベル"; -1 when there is none. The
// index is the name line, so a jump to it continues after the name.
int findLabel(const ScenarioStore& store, std::string_view name);

}  // namespace script
