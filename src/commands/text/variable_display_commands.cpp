// The commands of the variable display and its rendering from the templates.
#include "commands/text/variable_display_commands.h"

#include <algorithm>
#include <optional>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/text_commands.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"
#include "text/text_keywords.h"
#include "vars/text_substitution.h"

namespace text {
namespace {

// The substituted template keeps 254 bytes.
constexpr std::size_t kRenderedBytes = 254;

// Makes the box font anew from the current face at the fixed height. When that face yields no
// font, the fixed gothic one stands in, but box.face keeps the requested name, so every later
// render tries that name first.
void makeDisplayFont(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  box.font = makeTextFont(engine.fonts, box.face, kVariableDisplayFontHeight);
  if (!box.font.face) box.font = makeTextFont(engine.fonts, core::sjis(kFixedGothic), kVariableDisplayFontHeight);
}

// "＃変数表示" with "半透明": the back only, and the box shown again.
void backSettings(VariableDisplay& box, std::string_view line) {
  // The back options have different fallbacks: an empty options.white leaves the earlier colour
  // choice standing, while on and level are overwritten by each call.
  const BackOptions options = backOptionsOfLine(line);
  box.backOn = options.on;
  box.backWhite = options.white.value_or(box.backWhite);
  box.backLevel = options.level;
  box.shown = true;
}

// Reads the lines after the command into the template slots up to the first empty line, then
// renders them. All slots are emptied first, so those past the new count hold no older text.
void readTemplates(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  for (auto& slot : box.templates) slot.clear();
  if (script::nextParameterLine(engine).empty()) {
    script::reportScriptErrorText(engine, "表示するべき変数がありません", "＃変数表示の後をチェックしてください");
    return;
  }
  int count = 0;
  for (;;) {
    const std::string_view line = script::commandLine(engine);
    // The test stands before the write, which keeps the slot index below kVariableDisplayLines. A
    // list of exactly that many lines with an empty line after it is accepted; one line more is
    // reported.
    if (count == kVariableDisplayLines) {
      script::reportScriptError(engine, core::sjis("表示する変数の行が多すぎます"), line);
      return;
    }
    box.templates[static_cast<std::size_t>(count)].assign(line);
    ++count;
    // The empty line after the last template is where execution goes on.
    if (script::nextParameterLine(engine).empty()) break;
  }
  // The renderer loops up to lineCount, so the count has to be stored before the call.
  box.lineCount = count;
  renderVariableDisplay(engine);
}

}  // namespace

// Substitutes each template with the values of this moment and draws the result into the
// VariableWindow surface. The templates themselves stay unsubstituted, so the box can be rendered
// again after a variable has changed. Neither shown nor dirty is tested here; that is left to the
// callers.
void renderVariableDisplay(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  makeDisplayFont(engine);
  box.renderedLines.clear();
  for (int i = 0; i < box.lineCount; ++i) {
    const std::string text =
        vars::substituteTextForDisplay(engine, box.templates[static_cast<std::size_t>(i)].view(), true);
    // The byte limit applies to the substituted text, since a value can be longer than the name it
    // replaces.
    box.renderedLines.emplace_back(vars::cutAtCharacter(text, kRenderedBytes));
  }
  drawVariableBox(engine.display.surface(graphics::WorkSurface::VariableWindow), box);
}

void renderVariableDisplayIfDirty(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  // A hidden box keeps its dirty mark, so the change is picked up by the first call after it is
  // shown again.
  if (!box.shown || !box.dirty) return;
  box.dirty = false;
  renderVariableDisplay(engine);
}

void renderVariableDisplayIfShown(Engine& engine) {
  if (engine.variableDisplay.shown) renderVariableDisplay(engine);
}

void variableDisplayCommand(Engine& engine, const script::KeywordRow&) {
  const std::string_view line = script::commandLine(engine);
  // One command has two forms. With this word only the back changes and the lines that follow are
  // left unread; without it they are the new templates.
  if (containsWord(line, "半透明")) {
    backSettings(engine.variableDisplay, line);
    return;
  }
  readTemplates(engine);
  engine.variableDisplay.shown = true;
}

void variableDisplayOffCommand(Engine& engine, const script::KeywordRow&) { engine.variableDisplay.shown = false; }

void variableDisplayPositionCommand(Engine& engine, const script::KeywordRow& row) {
  const std::optional<int> x = readValueLine(engine, row.lines[0].missing);
  if (!x) return;
  const std::optional<int> y = readValueLine(engine, row.lines[1].missing);
  if (!y) return;
  if (*x < 0 || *x > graphics::kScreenWidth) {
    script::reportScriptError(engine, core::sjis("変数表示位置のＸが画面からはみ出ています"), std::to_string(*x));
    return;
  }
  if (*y < 0 || *y > graphics::kScreenHeight) {
    script::reportScriptError(engine, core::sjis("変数表示位置のＹが画面からはみ出ています"), std::to_string(*y));
    return;
  }
  // The box moves only after both values have passed, so a bad y cannot leave a new x beside an
  // old y. Both bounds are inclusive: x may equal kScreenWidth and y may equal kScreenHeight.
  engine.variableDisplay.x = *x;
  engine.variableDisplay.y = *y;
}

void variableDisplayFontCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string line(script::nextParameterLine(engine));
  if (line.empty()) {
    script::reportScriptError(engine, core::sjis(row.lines[0].missing), "");
    return;
  }
  VariableDisplay& box = engine.variableDisplay;
  box.face = resolveFaceName(line);
  // Rendering makes the font again, but making it here as well lets an unusable face be reported
  // at the command that names it. The command still finishes, with the fallback font in place.
  box.font = makeTextFont(engine.fonts, box.face, kVariableDisplayFontHeight);
  if (!box.font.face) {
    box.font = makeTextFont(engine.fonts, core::sjis(kFixedGothic), kVariableDisplayFontHeight);
    script::reportScriptError(engine, core::sjis("変数表示フォント指定が間違っています"), box.face);
  }
  // Nothing is drawn here; the mark leaves the redraw to renderVariableDisplayIfDirty.
  box.dirty = true;
}

}  // namespace text
