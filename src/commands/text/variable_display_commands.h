// The commands of the variable display, and its rendering from the
// templates with the current variable values.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace text {

// Builds the box from the templates with the current values.
void renderVariableDisplay(Engine& engine);
// Before a composition: renders the box when it is shown and dirty.
void renderVariableDisplayIfDirty(Engine& engine);
// "＃ランダム" and "＃切り直し" render the box at once while it is shown.
void renderVariableDisplayIfShown(Engine& engine);

// "＃変数表示", "＃変数表示オフ", "＃変数表示位置", "＃変数表示フォント".
void variableDisplayCommand(Engine& engine, const script::KeywordRow& row);
void variableDisplayOffCommand(Engine& engine, const script::KeywordRow& row);
void variableDisplayPositionCommand(Engine& engine, const script::KeywordRow& row);
void variableDisplayFontCommand(Engine& engine, const script::KeywordRow& row);

}  // namespace text
