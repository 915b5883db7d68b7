// The keyword table of the command language. It names a handler of every
// subsystem, so it stands above them all, beside the engine; the dispatcher
// is given it when the engine is made.
#pragma once

#include <span>

#include "script/keyword_row.h"

// Every row the dispatcher and the checker walk, in the order of testing:
// the rows that work even inside an open block and the comments, then the
// numbered rows.
std::span<const script::KeywordRow> dispatchTable();

// The numbered rows of the command language, in the order of testing.
std::span<const script::KeywordRow> keywordTable();
