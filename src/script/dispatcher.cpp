// The ordered walk that decides what a scenario line is and who handles it.
#include "script/dispatcher.h"

#include "core/cp932.h"
#include "core/sjis.h"
#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/text_commands.h"
#include "commands/text/text_line_commands.h"
#include "text/variable_display.h"
#include "commands/vars/text_input.h"
#include "commands/vars/variable_commands.h"

namespace script {

CommandDispatcher::CommandDispatcher(std::span<const KeywordRow> table)
    : clickWaitWord_(core::sjis("＃クリック待ち")),
      stringAssignWord_(core::sjis("＃文字変数代入")),
      textInputWord_(core::sjis("＃文字入力")),
      textStyleWord_(core::sjis("＃文字")),
      commentHalf_("//"),
      commentFull_(core::sjis("／／")) {
  for (const KeywordRow& row : table) rows_.push_back({&row, core::sjis(row.keyword)});
}

const KeywordRow* CommandDispatcher::findRow(std::string_view line) const {
  for (const Prepared& prepared : rows_) {
    // Keywords share their "＃": the last byte settles most begins-with rows
    // without a comparison.
    const std::string& keyword = prepared.keyword;
    bool matches = prepared.row->match == MatchKind::BeginsWith
                       ? line.size() >= keyword.size() && line[keyword.size() - 1] == keyword.back() &&
                             core::beginsWith(line, keyword)
                       : core::findText(line, keyword).has_value();
    if (matches) return prepared.row;
  }
  return nullptr;
}

void CommandDispatcher::dispatch(Engine& engine) const {
  const std::string_view line = commandLine(engine);

  // Prelude: commands even inside an open text block. The text style they
  // apply belongs to the text windows.
  if (core::beginsWith(line, clickWaitWord_)) {
    text::clickWaitCommand(engine);
    return;
  }
  if (core::beginsWith(line, stringAssignWord_)) {
    vars::assignStringCommand(engine);
    text::markVariableDisplayDirty(engine.variableDisplay);
    return;
  }
  if (core::beginsWith(line, textInputWord_)) {
    vars::textInputCommand(engine);
    return;
  }
  if (core::beginsWith(line, textStyleWord_)) {
    text::textStyleCommand(engine);
    return;
  }

  // An empty line closes every open block.
  if (line.empty()) {
    const bool textBlockOpen = engine.dialogueWindow.active || engine.textWindow.active;
    if (text::closeTextBlocks(engine.dialogueWindow, engine.textWindow, engine.textPage)) engine.wait.clickWait = true;
    // The click mark moves to where the closed block says.
    if (textBlockOpen) {
      const text::ClickMarkPlace& place = engine.textPage.clickMark;
      engine.clickMark.placeAtBlockEnd(place.speechPosition, place.x, place.y);
    }
    engine.dispatcherState.numericDeclarationOpen = false;
    engine.dispatcherState.stringDeclarationOpen = false;
    return;
  }

  // Inside a block every non-empty line is text or a declaration.
  const bool inTextBlock = (engine.dialogueWindow.active && !engine.wait.typingPaused) || engine.textWindow.active;
  if (inTextBlock) {
    text::textLine(engine);
    return;
  }
  if (engine.dispatcherState.numericDeclarationOpen) {
    vars::declareNumericLine(engine);
    return;
  }
  if (engine.dispatcherState.stringDeclarationOpen) {
    vars::declareStringLine(engine);
    return;
  }

  if (core::beginsWith(line, commentHalf_) || core::beginsWith(line, commentFull_)) return;

  if (const KeywordRow* row = findRow(line)) {
    row->handler(engine);
    return;
  }
  reportScriptError(engine, core::sjis("シナリオ上のミスです。"), line);
}

}  // namespace script
