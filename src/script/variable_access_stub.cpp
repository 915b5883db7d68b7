// Stand-in for the variable tables until the variables subsystem provides
// them: no variable is declared and only plain integers evaluate.
#include <cctype>

#include "core/cp932.h"
#include "script/variable_access.h"

namespace script {

bool storeNumericVariable(Engine&, std::string_view, int) { return false; }

std::string evaluateNumericParameter(Engine&, std::string_view line) {
  std::size_t position = !line.empty() && line[0] == '-' ? 1 : 0;
  bool plainInteger = position < line.size();
  for (; position < line.size(); ++position)
    plainInteger = plainInteger && std::isdigit(static_cast<unsigned char>(line[position]));
  if (plainInteger) return std::string(line);
  return core::sjis("ERR:式はまだ計算できません");
}

}  // namespace script
