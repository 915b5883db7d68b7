// What the interpreter needs from the variables subsystem: storing a number
// into a declared numeric variable and evaluating a numeric parameter line.
#pragma once

#include <string>
#include <string_view>

class Engine;

namespace script {

// Stores `value` into the numeric variable `name` (the whole line, compared
// byte for byte). False when no such variable is declared.
bool storeNumericVariable(Engine& engine, std::string_view name, int value);

// Substitutes the variables of a parameter line and evaluates it: the value
// text, or the first text containing "ERR" that either step produced.
std::string evaluateNumericParameter(Engine& engine, std::string_view line);

}  // namespace script
