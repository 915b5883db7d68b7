// The commands that change variables: declaration blocks and their lines,
// assignment, "＃ランダム", "＃切り直し", "＃マシンチェック", "＃文字変数代入".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "script/keyword_row.h"

class Engine;

namespace vars {

// "＃変数宣言" and "＃変数宣言文字": open a block unless a limit or an earlier
// save or load forbids it.
void numericDeclarationCommand(Engine& engine, const script::KeywordRow& row);
void stringDeclarationCommand(Engine& engine, const script::KeywordRow& row);
// A non-empty line of an open block.
void declareNumericLine(Engine& engine);
void declareStringLine(Engine& engine);

// A line with the full-width "＝".
void assignLine(Engine& engine);
void randomCommand(Engine& engine, script::LineShape lines);
void reDealCommand(Engine& engine, const script::ParameterLine& elementLine);
void machineCheckCommand(Engine& engine, const script::KeywordRow& row);
// The second half of "＃マシンチェック", once the tick has timed the frames:
// the average goes into the variable named on the next line.
void machineCheckStore(Engine& engine, const script::KeywordRow& row, int averageMilliseconds);
void assignStringCommand(Engine& engine, const script::KeywordRow& row);

// Substitutes and evaluates a numeric parameter; a failure is reported with
// its "ERR:" text and `detail`, and gives nothing.
std::optional<int> evaluateNumericParameter(Engine& engine, std::string_view text, std::string_view detail);

// substituteTextVariables for the current line, its reports shown.
std::string substituteTextForDisplay(Engine& engine, std::string_view text, bool padded);

}  // namespace vars
