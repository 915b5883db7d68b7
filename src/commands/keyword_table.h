// The keyword table of the command language. It names a handler of every
// subsystem, so it stands above them all, beside the engine; the dispatcher
// is given it when the engine is made.
#pragma once

#include <span>

#include "script/dispatcher.h"

// The rows in the order of testing.
std::span<const script::KeywordRow> keywordTable();
