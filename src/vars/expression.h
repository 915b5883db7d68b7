// The expression language of numeric parameters: variable substitution and
// evaluation in single precision. Results are "%f" texts or "ERR:..." texts;
// an Evaluation holds the value and makes its text only when asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vars/variable_table.h"

namespace vars {

// Work texts never grow past this many bytes.
inline constexpr std::size_t kWorkTextBytes = 255;

struct ExpressionResult {
  std::string text;  // the result, or an "ERR:" text
  // Set when an array index failed: the text being resolved, which the caller
  // reports with "配列変数の中身が間違っています" before using `text`.
  std::optional<std::string> failedArrayText;
};

// Resolves base［i］ references (innermost first) to element names base:i:,
// replaces every variable by "(%d)" of its value and turns full-width
// digits, operators, parentheses and blanks into half-width ones.
ExpressionResult substituteExpressionVariables(std::string_view text, const VariableTable& table);

// Only the array step: the text with every reference resolved to an element
// name, and the value of the last index resolved.
struct ArrayResolution {
  ExpressionResult substitution;
  std::optional<int> lastIndex;
};
ArrayResolution resolveArrayReferences(std::string_view text, const VariableTable& table);

// The outcome of an evaluation: a value, or the "ERR:" text.
struct Evaluation {
  float value = 0.0f;
  std::string error;  // empty on success
  // Set when an array index failed, as in ExpressionResult.
  std::optional<std::string> failedArrayText;

  bool failed() const { return !error.empty(); }
  // The "%f" text of the value, or the error.
  std::string text() const;
  // The leading integer of text(), taken without making the text.
  int integerValue() const;
};

// Evaluates a half-width expression.
Evaluation evaluate(std::string_view text);
// The same as a text: the "%f" value or an "ERR:" text.
std::string evaluateExpression(std::string_view text);

// Substitution, then evaluation unless the substitution failed: the usual
// sequence for a numeric parameter.
Evaluation substituteAndEvaluate(std::string_view text, const VariableTable& table);

// Callers test results by a byte search for "ERR".
bool isErrorText(std::string_view text);

// The leading decimal integer of a text (white space skipped, optional
// sign), as every caller takes the value of a result. leadingInteger keeps
// at most 18 digits' worth (larger magnitudes saturate there); integerValue
// saturates at the int range.
long long leadingInteger(std::string_view text);
int integerValue(std::string_view text);

}  // namespace vars
