// Variables inside displayed text: numeric markers "＃（expression）＃" and
// string markers "”（name）”".
#pragma once

#include <string>
#include <string_view>

#include "vars/report.h"
#include "vars/variable_table.h"

namespace vars {

struct TextSubstitution {
  std::string text;  // empty after a failure
  Reports reports;
};

// padded writes numbers as "%8d" (the variable display), else "%d". Inserted
// string values are not searched for markers again, so a value naming its
// own variable cannot repeat without end. `currentLine` is the detail of
// the reports that name the line. The result is cut to the work-text size
// at a character boundary.
TextSubstitution substituteTextVariables(std::string_view text, bool padded, std::string_view currentLine,
                                         const VariableTable& numeric, const StringVariableTable& strings);

// The longest prefix of `text` of at most `bytes` bytes that does not split
// a Shift_JIS character.
std::string_view cutAtCharacter(std::string_view text, std::size_t bytes);

}  // namespace vars
