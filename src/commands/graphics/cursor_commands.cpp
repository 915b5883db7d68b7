// Handlers of the click mark and pseudo-cursor commands.
#include "commands/graphics/cursor_commands.h"

#include "commands/engine.h"
#include "commands/graphics/game_pictures.h"
#include "commands/graphics/layer_picture_commands.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "graphics/click_mark.h"
#include "graphics/pseudo_cursor.h"
#include "script/keyword_row.h"

namespace graphics {
namespace {

// A strip of three 210x160 cells.
bool loadStrip(Engine& engine, WorkSurface surface, std::string_view name) {
  return loadPicture(gamePictures(engine), engine.display.surface(surface), name, kScreenWidth, kCursorCellHeight);
}

// Resets what the fixed mark shows. Its position, its loaded strip and the attached flag stay as
// they are.
void clickMarkOffCommand(Engine& engine) {
  ClickMark& mark = engine.clickMark;
  mark.on = false;
  mark.cycle = {0, 0};
  mark.visible = false;
}

// The values serve as indexes into the surfaces array of pseudoCursorCommand, so a change of order
// here must be made there too.
enum class CursorFormId { Plain, OverArea, AttachedMark };

struct CursorChoice {
  CursorFormId form = CursorFormId::Plain;
  bool animated = false;
};

// The form the command line asks for, tested in a fixed order; nothing when
// the line switched something off or was refused.
std::optional<CursorChoice> chooseCursorForm(Engine& engine) {
  PseudoCursor& cursor = engine.pseudoCursor;
  const bool animated = commandLineContains(engine, "アニメ");
  const bool off = commandLineContains(engine, "オフ");
  // "裏画面" is tested before "待ち", so a line with both words asks for the over-area form.
  if (commandLineContains(engine, "裏画面")) {
    // "オフ" counts only without "アニメ"; a line with both sets up an animated form instead of
    // switching one off.
    if (!animated && off) {
      cursor.overAreaOn = false;
      return std::nullopt;
    }
    // The over-area form adds to the plain cursor and is refused until that one is on. The
    // attached mark below has the same condition.
    if (!cursor.on) {
      script::reportScriptErrorText(engine, "＃疑似カーソル裏画面は、（通常の）＃疑似カーソルを",
                                    "指定した後に設定してください");
      return std::nullopt;
    }
    return CursorChoice{CursorFormId::OverArea, animated};
  }
  if (commandLineContains(engine, "待ち")) {
    if (!animated && off) {
      engine.clickMark.attached = false;
      return std::nullopt;
    }
    if (!cursor.on) {
      script::reportScriptErrorText(engine, "＃疑似カーソルクリック待ちは、（通常の）＃疑似カーソルを",
                                    "指定した後に設定してください");
      return std::nullopt;
    }
    return CursorChoice{CursorFormId::AttachedMark, animated};
  }
  if (animated) return CursorChoice{CursorFormId::Plain, true};
  if (off) {
    // Switching the plain cursor off takes the other two forms with it, because they may only be
    // set while it is on.
    cursor.on = false;
    cursor.overAreaOn = false;
    engine.clickMark.attached = false;
    return std::nullopt;
  }
  return CursorChoice{CursorFormId::Plain, false};
}

}  // namespace

void clickMarkCommand(Engine& engine, const script::KeywordRow& row) {
  // The off command begins with the same keyword and reaches this handler too, so it is told apart
  // before any parameter line is consumed.
  if (core::beginsWith(script::commandLine(engine), core::sjis("＃クリックマークオフ"))) {
    clickMarkOffCommand(engine);
    return;
  }
  const bool positioned = commandLineContains(engine, "位置");
  const std::string_view fileName = script::nextParameterLine(engine);
  if (fileName.empty()) {
    script::reportScriptErrorText(engine, row.lines[0].missing, row.lines[0].missingDetail);
    return;
  }
  if (!loadStrip(engine, WorkSurface::ClickMark, fileName)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), fileName);
    return;
  }
  // Without "位置" on the command line no position lines are read, and the mark goes to the default
  // place.
  int x = kClickMarkDefaultX;
  int y = kClickMarkDefaultY;
  if (positioned) {
    const std::optional<int> givenX = numberLine(engine, core::sjis(row.lines[1].missing), fileName, OnBadValue::Stop);
    if (!givenX) return;
    const std::optional<int> givenY = numberLine(engine, core::sjis(row.lines[2].missing), fileName, OnBadValue::Stop);
    if (!givenY) return;
    x = *givenX;
    y = *givenY;
  }
  // The mark is changed only after the strip and any position lines have been read, so the early
  // returns above leave its fields as they were.
  ClickMark& mark = engine.clickMark;
  mark.setPosition(x, y);
  mark.speechX = x;
  mark.speechY = y;
  mark.on = true;
  mark.cycle = {1, 1};
  // The fixed and the attached mark share the ClickMark surface, so turning one on turns the other
  // off; pseudoCursorCommand does the reverse.
  mark.attached = false;
}

void pseudoCursorCommand(Engine& engine, const script::KeywordRow& row) {
  const std::optional<CursorChoice> choice = chooseCursorForm(engine);
  // An empty choice means the line is finished, either by switching something off or by a report,
  // so no file name is read.
  if (!choice) return;
  const std::string_view fileName = script::nextParameterLine(engine);
  if (fileName.empty()) {
    script::reportScriptErrorText(engine, row.lines[0].missing, row.lines[0].missingDetail);
    return;
  }
  PseudoCursor& cursor = engine.pseudoCursor;
  ClickMark& mark = engine.clickMark;
  const WorkSurface surfaces[] = {WorkSurface::Cursor, WorkSurface::CursorOver, WorkSurface::ClickMark};
  // The form picks the surface by its number: OverArea is 1 and loads into CursorOver. A failed
  // load returns before the form is switched on.
  if (!loadStrip(engine, surfaces[static_cast<int>(choice->form)], fileName)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), fileName);
    return;
  }
  const CellCycle cycle = choice->animated ? CellCycle{1, 1} : CellCycle{0, 0};
  // Each case points this at the form it switches on, so that the reset and the hot spot below
  // work on the chosen one without a second switch.
  CursorForm* form = nullptr;
  switch (choice->form) {
    case CursorFormId::Plain:
      cursor.on = true;
      cursor.plainCycle = cycle;
      form = &cursor.plain;
      break;
    case CursorFormId::OverArea:
      cursor.overAreaOn = true;
      cursor.overAreaCycle = cycle;
      form = &cursor.overArea;
      break;
    case CursorFormId::AttachedMark:
      // The fixed mark's picture has been replaced.
      mark.attached = true;
      mark.on = false;
      mark.cycle = cycle;
      form = &cursor.attachedMark;
      break;
  }
  *form = {choice->animated, 0, 0};
  // An optional hot spot: an X line, then a Y line.
  if (script::parameterLineAhead(engine, 1).empty()) return;
  const std::string_view xLine = script::nextParameterLine(engine);
  const std::optional<int> x = vars::evaluateNumericParameter(engine, xLine, xLine);
  const std::string_view yLine = script::nextParameterLine(engine);
  // An X line without a Y line is reported. The form stays on, with the 0, 0 hot spot it was just
  // reset to.
  if (yLine.empty()) {
    script::reportScriptError(engine, core::sjis(row.lines[2].missing), fileName);
    return;
  }
  const std::optional<int> y = vars::evaluateNumericParameter(engine, yLine, yLine);
  // Each axis falls back to 0 by itself: an X that cannot be evaluated followed by a Y of 12 gives
  // the hot spot 0, 12.
  form->hotSpotX = x.value_or(0);
  form->hotSpotY = y.value_or(0);
}

}  // namespace graphics
