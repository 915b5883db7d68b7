// The jump to a label of the loaded scenario.
#include "commands/script/label_commands.h"

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "core/cp932.h"
#include "script/keyword_row.h"
#include "script/labels.h"

namespace script {

void goCommand(Engine& engine, const KeywordRow& row) {
  const std::string_view name = nextParameterLine(engine);
  const int target = findLabel(engine.store, name);
  if (target < 0) {
    reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  // The tick's advance moves past the name line.
  engine.currentLine = target;
}

}  // namespace script
