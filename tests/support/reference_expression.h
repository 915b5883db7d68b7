// The reference expression evaluator: results and failure texts exactly as
// the engine's evaluator must give them, computed the slow, plain way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vars/expression.h"

namespace reference_expression {

struct Result {
  std::string text;  // the "%f" result or the "ERR:" text
  std::optional<std::string> failedArrayText;
};

Result substituteExpressionVariables(std::string_view text, const vars::VariableTable& table);
std::string evaluateExpression(std::string_view text);
Result substituteAndEvaluate(std::string_view text, const vars::VariableTable& table);

}  // namespace reference_expression
