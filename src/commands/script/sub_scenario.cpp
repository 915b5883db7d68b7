// Sub-scenario calls and returns, and the right-click scenario.
#include "commands/script/sub_scenario.h"

#include <optional>
#include <string>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/script/scenario_files.h"
#include "commands/script/scenario_loader.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"
#include "script/labels.h"

namespace script {
namespace {

std::string_view levelFileName(const ScenarioCallStack& stack, int level) {
  return stack.fileNames[static_cast<std::size_t>(level)].view();
}

int topLevel(const ScenarioCallStack& stack) { return stack.depth < kCallLevels ? stack.depth : kCallLevels - 1; }

// The part after the last "\", or the whole name.
std::string_view bareFileName(std::string_view fileName) {
  std::optional<std::size_t> separator = core::findLastText(fileName, "\\");
  return separator ? fileName.substr(*separator + 1) : fileName;
}

// The lowest level that runs exactly this file, or -1.
int levelRunning(const ScenarioCallStack& stack, std::string_view fileName) {
  for (int level = 0; level <= topLevel(stack); ++level)
    if (levelFileName(stack, level) == fileName) return level;
  return -1;
}

// The highest level whose file has the same bare name, or -1.
int levelWithBareName(const ScenarioCallStack& stack, std::string_view fileName) {
  const std::string_view bare = bareFileName(fileName);
  for (int level = topLevel(stack); level >= 0; --level)
    if (bareFileName(levelFileName(stack, level)) == bare) return level;
  return -1;
}

// Moves the stack down to `level`. Leaving the levels of the right-click
// scenario ends it, by a return or by a call that unwinds.
void unwindTo(ScenarioCallStack& stack, int level) {
  stack.depth = level;
  if (stack.inRightClickScenario && stack.depth < stack.rightClickEntryDepth) stack.inRightClickScenario = false;
}

struct CallTarget {
  std::string writtenName;              // for messages
  std::optional<std::string> fileName;  // nothing when it does not fit a slot
  std::optional<std::string> labelName;
};

// Reads the name (and label) lines in command mode, moving currentLine onto
// the last line read.
CallTarget readCallTarget(Engine& engine, CallMode mode) {
  CallTarget target;
  if (mode == CallMode::RightClick) {
    target.writtenName = engine.callStack.rightClickScenarioPath.view();
    target.fileName = target.writtenName;
    return target;
  }
  const bool withLabel = core::findText(commandLine(engine), core::sjis("ラベル")).has_value();
  target.writtenName = nextParameterLine(engine);
  target.fileName = scenarioFileName(engine, target.writtenName);
  if (withLabel) { target.labelName = std::string(nextParameterLine(engine)); }
  return target;
}

}  // namespace

bool callSubScenario(Engine& engine, CallMode mode) {
  ScenarioCallStack& stack = engine.callStack;
  if (stack.depth > kDeepestCallingDepth) {
    reportScriptErrorText(engine, "別シナリオから別シナリオを1000階層以上呼んでいます",
                          "（右クリックシナリオも含みます）");
    return false;
  }
  const CallTarget target = readCallTarget(engine, mode);
  const ScenarioCallStack::Position before = stack.position();

  // A name too long for a slot can name neither a file nor a level.
  if (target.fileName && isScenarioFile(engine, *target.fileName)) {
    if (const int level = levelRunning(stack, *target.fileName); level >= 0) {
      unwindTo(stack, level);
    } else {
      stack.returnLines[static_cast<std::size_t>(stack.depth)] =
          mode == CallMode::Command ? engine.currentLine : engine.currentLine - 1;
      stack.depth += 1;
      if (mode == CallMode::RightClick) {
        stack.inRightClickScenario = true;
        stack.rightClickEntryDepth = stack.depth;
      }
      stack.fileNames[static_cast<std::size_t>(stack.depth)].assign(*target.fileName);
    }
  } else {
    const int level = target.fileName ? levelWithBareName(stack, *target.fileName) : -1;
    if (level < 0) {
      reportScriptError(engine, core::sjis("別シナリオのファイルがありません。"), target.writtenName);
      return false;
    }
    unwindTo(stack, level);
  }

  if (const LoadStatus status = loadScenario(engine, stack.currentFileName()); status != LoadStatus::Loaded) {
    if (status == LoadStatus::TooLarge) {
      engine.requests.endGame = true;
      return false;
    }
    reportScriptError(engine, core::sjis("別シナリオのファイルがないか、ファイルに異常が起きました。"),
                      target.writtenName);
    // The store still holds the caller's lines: so does the stack.
    stack.restore(before);
    return false;
  }

  engine.currentLine = -1;
  engine.wait.clickWait = false;
  engine.wait.choiceWait = false;
  text::startCalledScenario(engine.dialogueWindow, engine.textPage);
  if (target.labelName) {
    const int labelLine = findLabel(engine.store, *target.labelName);
    if (labelLine >= 0) {
      engine.currentLine = labelLine;
    } else {
      reportScriptError(engine, core::sjis("該当するラベルが見つかりません"), *target.labelName);
    }
  }
  return true;
}

void returnFromSubScenario(Engine& engine) {
  ScenarioCallStack& stack = engine.callStack;
  if (stack.depth < 1) {
    reportScriptErrorText(engine, "シナリオＮＯがマイナスになりました", "予期しないエラーです");
    stack.depth = 0;
    engine.currentLine = 0;
    return;
  }
  unwindTo(stack, stack.depth - 1);
  const std::string_view fileName = stack.currentFileName();
  if (const LoadStatus status = loadScenario(engine, fileName); status != LoadStatus::Loaded) {
    if (status == LoadStatus::TooLarge) {
      engine.requests.endGame = true;
      return;
    }
    reportScriptError(engine, core::sjis("前のシナリオが見つかりません"), fileName);
  }
  engine.currentLine = stack.returnLines[static_cast<std::size_t>(stack.depth)] + 1;
}

void subScenarioCommand(Engine& engine, const KeywordRow&) { callSubScenario(engine, CallMode::Command); }

void rightClickScenarioCommand(Engine& engine, const KeywordRow& row) {
  const std::string_view name = parameterLineAhead(engine, 1);
  const std::optional<std::string> fileName = scenarioFileName(engine, name);
  if (fileName && isScenarioFile(engine, *fileName)) {
    engine.callStack.rightClickScenarioPath.assign(*fileName);
    engine.callStack.rightClickScenarioSet = true;
  } else {
    reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
  }
  skipParameterLines(engine, 1);
}

}  // namespace script
