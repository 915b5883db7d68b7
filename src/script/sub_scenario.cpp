// Sub-scenario return.
#include "script/sub_scenario.h"

#include "core/cp932.h"
#include "engine.h"
#include "script/error_screen.h"
#include "script/scenario_loader.h"

namespace script {

// Goes back one level of the call stack. The depth drops first, so the return line is read from
// the caller's level.
void returnFromSubScenario(Engine& engine) {
  ScenarioCallStack& stack = engine.callStack;
  stack.depth -= 1;
  if (stack.depth < 0) {
    reportScriptErrorText(engine, "シナリオＮＯがマイナスになりました", "予期しないエラーです");
    stack.depth = 0;
    engine.currentLine = 0;
    return;
  }
  const std::string_view fileName = stack.currentFileName();
  if (!loadScenario(engine, fileName)) {
    // A load that ended the game needs no second report; after other failures the scenario still
    // continues at the return line.
    if (engine.shell.shutDown) return;
    reportScriptError(engine, core::sjis("前のシナリオが見つかりません"), fileName);
  }
  if (stack.inRightClickScenario && stack.depth < stack.rightClickEntryDepth) stack.inRightClickScenario = false;
  engine.currentLine = stack.returnLines[static_cast<std::size_t>(stack.depth)] + 1;
}

}  // namespace script
