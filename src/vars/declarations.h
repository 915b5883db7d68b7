// One line of an open declaration block: a numeric variable, an array or a
// string variable, with the limits and name rules of the tables.
#pragma once

#include <string_view>

#include "vars/report.h"
#include "vars/variable_table.h"

namespace vars {

struct DeclarationResult {
  Reports reports;          // in the order they are shown; a refused line changes nothing
  bool closeBlock = false;  // a total was passed: the block ends here
};

DeclarationResult declareNumericVariable(VariableTable& table, std::string_view line);
DeclarationResult declareStringVariable(StringVariableTable& table, std::string_view line);

}  // namespace vars
