// The ordered walk that decides what a scenario line is and who handles it.
#include "commands/dispatcher.h"

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/text_line_commands.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"

namespace script {

CommandDispatcher::CommandDispatcher(std::span<const KeywordRow> table) {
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

  // The first row that matches decides; the rows that work inside an open
  // block stand first, so nothing before them can take their lines.
  const KeywordRow* row = findRow(line);
  if (row && row->evenInBlocks) {
    row->handler(engine, *row);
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
  const bool inTextBlock =
      (engine.dialogueWindow.active && !engine.typewriter.typingPaused) || engine.textWindow.active;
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

  if (row) {
    row->handler(engine, *row);
    return;
  }
  reportScriptError(engine, core::sjis("シナリオ上のミスです。"), line);
}

}  // namespace script
