// The choice command, the look of the choice window, the time limit and the
// markers.
#include "commands/script/choice_commands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "commands/engine.h"
#include "commands/graphics/game_pictures.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "core/tick_time.h"
#include "graphics/display.h"
#include "script/choice_blocks.h"
#include "script/choice_menu.h"
#include "script/keyword_row.h"
#include "text/face_names.h"
#include "text/text_drawing.h"
#include "text/text_keywords.h"

namespace script {
namespace {

using graphics::WorkSurface;

constexpr int kChoiceFontHeight = 18;
// Must differ from kTransparentWhite, or the option text would count as transparent.
constexpr graphics::Rgb kOptionTextColour{247, 247, 247};
constexpr graphics::Rgb kTransparentWhite{255, 255, 255};
constexpr graphics::Rgb kFrameBlue{0, 0, 255};

// The word is given in UTF-8 and converted here, because scenario lines are Shift_JIS.
bool lineContains(std::string_view line, std::string_view utf8Word) {
  return core::findText(line, core::sjis(utf8Word)).has_value();
}

// The font of faceName, or of "ＭＳ ゴシック" when no installed face has that name.
void makeChoiceFont(Engine& engine) {
  engine.choiceFont = text::makeTextFont(engine.fonts, engine.choice.faceName.view(), kChoiceFontHeight);
  if (!engine.choiceFont.face)
    engine.choiceFont = text::makeTextFont(engine.fonts, core::sjis(text::kFixedGothic), kChoiceFontHeight);
}

void fillArea(graphics::Surface& surface, graphics::Rect rect, graphics::Rgb colour) {
  graphics::fillRect(surface, rect, graphics::packColour(surface.format(), colour));
}

// The blue border of the choice window on the white (transparent) frame surface.
void drawChoiceFrame(Engine& engine) {
  ChoiceMenu& menu = engine.choice;
  graphics::Surface& frame = engine.display.surface(WorkSurface::ChoiceFrame);
  // Whitens the whole surface first, so that a border drawn for an earlier window position does
  // not remain.
  graphics::fillSurfaceWhite(frame);
  if (menu.fixedSize) {
    fillArea(frame, {menu.x, menu.y, menu.fixedWidth, menu.fixedHeight}, kFrameBlue);
    // A window of fixed size has a border of 3 pixels whatever its margin: at x 10 and width 200
    // the white inside starts at 13 and is 194 wide. Without a fixed size the border is as thick
    // as the margin.
    fillArea(frame, {menu.x + 3, menu.y + 3, menu.fixedWidth - 6, menu.fixedHeight - 6}, kTransparentWhite);
  } else {
    fillArea(frame, {menu.x, menu.y, menu.width, menu.height}, kFrameBlue);
    fillArea(frame,
             {menu.x + menu.margin, menu.y + menu.margin, menu.width - 2 * menu.margin, menu.height - 2 * menu.margin},
             kTransparentWhite);
  }
}

// Counts the option lines after the command up to the first empty line (or
// the end of the scenario), reporting and cutting more than 27.
int countOptions(Engine& engine) {
  // Only looks ahead; currentLine must stay on the command because drawOptions reads the same
  // lines relative to it.
  int count = 0;
  while (engine.currentLine + count + 1 < engine.store.lineCount && !parameterLineAhead(engine, count + 1).empty()) {
    // Reached only at a 28th option, which the message shows; the first 27 are kept and the choice
    // goes on.
    if (count == kMaxChoiceOptions) {
      reportScriptError(engine, core::sjis("選択肢は２７個までです"), parameterLineAhead(engine, count + 1));
      break;
    }
    ++count;
  }
  return count;
}

// Needs the option count and row height, so it follows layOutOptions. It only reports, and
// openChoice carries on. With height 100, margin 10 and rows of 20, four options just fill the 80
// pixels and a fifth is reported.
void reportLayoutLimits(Engine& engine) {
  const ChoiceMenu& menu = engine.choice;
  if (!menu.fixedSize) return;
  if (menu.optionCount > kSingleColumnOptions)
    reportScriptErrorText(engine, "選択位置で幅と高さを指定した場合の", "選択肢は最大９個までです");
  if (menu.fixedHeight - 2 * menu.margin < menu.rowHeight * menu.optionCount)
    reportScriptErrorText(engine, "選択肢を選択ウインドウの中に収められません",
                          "選択位置で指定した高さ（と余白）をチェックしてください");
}

// The options stand on the lines after the command.
void drawOptions(Engine& engine) {
  ChoiceMenu& menu = engine.choice;
  graphics::Surface& window = engine.display.surface(WorkSurface::ChoiceWindow);
  for (int option = 1; option <= menu.optionCount; ++option) {
    // The option is drawn and stored with its variables already substituted, so a later change of
    // a variable does not alter it.
    const std::string text = vars::substituteTextForDisplay(engine, parameterLineAhead(engine, option), false);
    menu.optionTexts[static_cast<std::size_t>(option - 1)].assign(text);
    const int width = text::drawTextString(window, optionTextX(menu, option), optionTextY(menu, option), text,
                                           engine.choiceFont, kOptionTextColour, kTransparentWhite);
    // Collects the widest text for sizeWindow, which therefore runs after the drawing.
    menu.maxTextWidth = std::max(menu.maxTextWidth, width);
  }
}

// Continues at the line after the marker `target`, or reports it missing
// and goes on after the current line.
void continueAfterMarker(Engine& engine, int target, std::string_view missingUtf8, std::string_view checkUtf8) {
  if (target >= 0) {
    // Steps past the marker itself, unlike jumpToMarker of the branch commands, which stops on the
    // marker and leaves the step to the tick's advance.
    engine.currentLine = target + 1;
    return;
  }
  reportScriptErrorText(engine, missingUtf8, checkUtf8);
  skipParameterLines(engine, 1);
}

void openChoice(Engine& engine) {
  ChoiceMenu& menu = engine.choice;
  // Cleared first and set only at the very end, so that each early return leaves the choice
  // closed.
  engine.wait.choiceWait = false;
  menu.optionCount = 0;
  makeChoiceFont(engine);
  // The speech window's place and size are copied at each opening, so the choice follows a window
  // that has moved since. The margin becomes 10, and fixedSize stays set afterwards.
  if (menu.inSpeechWindow) {
    const text::DialogueWindow& speech = engine.dialogueWindow;
    menu.x = speech.x;
    menu.y = speech.y;
    menu.fixedWidth = menu.width = speech.width;
    menu.fixedHeight = menu.height = speech.height;
    menu.margin = 10;
    menu.fixedSize = true;
  }
  // Must be reset before drawOptions, which only ever raises it.
  menu.maxTextWidth = 0;
  menu.margin = std::min(menu.margin, kMaxChoiceMargin);
  graphics::fillSurfaceWhite(engine.display.surface(WorkSurface::ChoiceWindow));

  // Copied now because the time limit is read from it after currentLine has moved past the
  // options.
  const std::string command(commandLine(engine));
  if (parameterLineAhead(engine, 1).empty()) {
    reportScriptError(engine, core::sjis("＃選択に選択肢がありません"), {});
    return;
  }
  // The order matters: the layout gives the positions for drawing, drawing gives the text width
  // for sizeWindow, and the frame needs the final size.
  layOutOptions(menu, countOptions(engine));
  reportLayoutLimits(engine);
  drawOptions(engine);
  sizeWindow(menu);
  if (!menu.framePicture) drawChoiceFrame(engine);
  // The options are consumed whether or not the choice opens.
  skipParameterLines(engine, menu.optionCount);

  // Read last, so the time runs from when the options are ready, not from the start of the
  // drawing. A faulty limit keeps the choice closed.
  if (lineContains(command, "＃時間（") && !readChoiceTimeLimit(engine, command)) return;
  // Only a warning: the choice still opens.
  if (menu.y + menu.height > graphics::kScreenHeight)
    reportScriptErrorText(engine, "選択ウインドウが下に はみ出します", "選択できない選択肢が出てしまいます");
  engine.wait.choiceWait = true;
}

// A numeric parameter line of "＃選択位置": empty, or its value (nothing
// after a reported failure).
struct PositionLine {
  bool empty = false;
  std::optional<int> value;
};

// Moves onto the line in every case. The caller has to test `empty` first, because `value` is also
// missing after a failed evaluation.
PositionLine readPositionLine(Engine& engine) {
  const std::string line(nextParameterLine(engine));
  if (line.empty()) return {true, std::nullopt};
  return {false, vars::evaluateNumericParameter(engine, line, line)};
}

void reportEmptyLine(Engine& engine, std::string_view messageUtf8) { reportScriptErrorText(engine, messageUtf8, ""); }

std::string formatted(std::string_view utf8Before, int value, std::string_view utf8After) {
  return core::sjis(utf8Before) + std::to_string(value) + core::sjis(utf8After);
}

}  // namespace

void choiceCommand(Engine& engine, const KeywordRow&) {
  openChoice(engine);
  // Set even when openChoice returned early, so the scenario waits here instead of running on.
  engine.wait.clickWait = true;
}

// Reads up to five lines: X, Y, width, height and margin. An empty width line ends the list early
// and lets the window size itself; an empty margin line keeps the margin of 3. Values are stored
// in stages, so an error in the size leaves the new X and Y in force.
void choicePositionCommand(Engine& engine, const KeywordRow& row) {
  ChoiceMenu& menu = engine.choice;
  // This form reads no parameter lines; openChoice takes the position from the speech window
  // later.
  if (lineContains(commandLine(engine), "セリフ")) {
    menu.inSpeechWindow = true;
    return;
  }
  menu.inSpeechWindow = false;
  menu.margin = 3;

  const PositionLine x = readPositionLine(engine);
  if (x.empty) return reportEmptyLine(engine, row.lines[0].missing);
  if (!x.value) return;
  const PositionLine y = readPositionLine(engine);
  if (y.empty) return reportEmptyLine(engine, row.lines[1].missing);
  if (!y.value) return;
  // Tested only after both lines are read, so an X outside the screen does not leave the Y line
  // unread.
  if (*x.value < 0 || *x.value > graphics::kScreenWidth) {
    reportScriptError(engine, core::sjis("選択位置のＸが画面からはみ出ています"), std::to_string(*x.value));
    return;
  }
  if (*y.value < 0 || *y.value > graphics::kScreenHeight) {
    reportScriptError(engine, core::sjis("選択位置のＹが画面からはみ出ています"), std::to_string(*y.value));
    return;
  }
  // Stored before the size is read, because the tests of width and height below add them to find
  // the far edges.
  menu.x = *x.value;
  menu.y = *y.value;

  const PositionLine width = readPositionLine(engine);
  if (width.empty) {
    menu.fixedSize = false;
    return;
  }
  if (!width.value) return;
  const PositionLine height = readPositionLine(engine);
  if (height.empty) return reportEmptyLine(engine, row.lines[3].missing);
  if (!height.value) return;
  const int w = *width.value;
  const int h = *height.value;
  // An X of 100 and a width of 50 end at 150; ending exactly at the screen's edge is allowed.
  if (w < 0 || menu.x + w > graphics::kScreenWidth) {
    reportScriptError(engine, core::sjis("選択位置の幅がマイナスか、画面からはみ出てしまいます"),
                      formatted("幅は ", w, " です"));
    return;
  }
  if (h < 0 || menu.y + h > graphics::kScreenHeight) {
    reportScriptError(engine, core::sjis("選択位置の高さがマイナスか、画面からはみ出てしまいます"),
                      formatted("高さは ", h, " です"));
    return;
  }
  // The size and fixedSize are set together, only after both numbers have passed their tests.
  menu.fixedWidth = menu.width = w;
  menu.fixedHeight = menu.height = h;
  menu.fixedSize = true;

  const std::string marginLine(nextParameterLine(engine));
  if (marginLine.empty()) return;
  const std::optional<int> margin = vars::evaluateNumericParameter(engine, marginLine, marginLine);
  if (!margin) return;
  if (*margin < 0) {
    reportScriptError(engine, core::sjis("選択ウインドウの余白がマイナス値です"), marginLine);
  } else if (menu.fixedWidth - 2 * *margin < menu.rowHeight) {
    reportScriptErrorText(engine, "余白が大きすぎて選択肢を表示できません", "選択位置の幅と余白を調べてください");
  } else if (menu.fixedHeight - 2 * *margin < 2 * menu.rowHeight) {
    reportScriptErrorText(engine, "余白が大きすぎて選択肢を表示できません", "選択位置の高さと余白を調べてください");
  } else {
    menu.margin = *margin;
  }
}

void choiceFrameCommand(Engine& engine, const KeywordRow& row) {
  // Switching off reads no parameter line. openChoice then draws the blue border over the picture
  // at the next choice.
  if (lineContains(commandLine(engine), "オフ")) {
    engine.choice.framePicture = false;
    return;
  }
  const std::string name(nextParameterLine(engine));
  if (!graphics::loadPicture(graphics::gamePictures(engine), engine.display.surface(WorkSurface::ChoiceFrame), name,
                             graphics::kScreenWidth, graphics::kScreenHeight)) {
    reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    // Returns before the flag is touched, so framePicture keeps its earlier setting after a failed
    // load.
    return;
  }
  // While this is set, openChoice leaves the ChoiceFrame surface alone and the loaded picture
  // stays.
  engine.choice.framePicture = true;
}

void choiceFontCommand(Engine& engine, const KeywordRow& row) {
  const std::string line(nextParameterLine(engine));
  if (line.empty()) return reportEmptyLine(engine, row.lines[0].missing);
  // Stored before the face is tried. An unknown name does no lasting harm, because makeChoiceFont
  // falls back to the fixed Gothic face at each opening.
  engine.choice.faceName.assign(text::resolveFaceName(line));
  // The standard faces need no test; a face named as it stands is tried at once.
  if (text::beginsWithFaceKeyword(line)) return;
  engine.choiceFont = text::makeTextFont(engine.fonts, line, kChoiceFontHeight);
  if (!engine.choiceFont.face) {
    // Replaces the font that has no face before the error is reported, so choiceFont does not stay
    // without one.
    engine.choiceFont = text::makeTextFont(engine.fonts, core::sjis(text::kFixedGothic), kChoiceFontHeight);
    reportScriptError(engine, core::sjis("選択フォント指定が間違っています"), line);
  }
}

// The colour words of the line, as text colours are read; no word gives the
// text's default colour.
void choiceHighlightColourCommand(Engine& engine, const KeywordRow&) {
  graphics::Surface& bar = engine.display.surface(WorkSurface::ChoiceBar);
  fillArea(bar, {0, 0, bar.width(), bar.height()}, text::colourOfLine(commandLine(engine)));
}

// Reaching a marker in the normal run of lines means that the chosen part of the block has ended.
// After part 1 the marker of part 2 comes next, and this jumps over the remaining parts to the
// closing "＃＃＃＃".
void markerInSequenceCommand(Engine& engine, const KeywordRow&) {
  const int blockEnd = findBlockTarget(engine.store, engine.currentLine, core::sjis("＃＃＃＃"), BlockSearch::BlockEnd);
  if (blockEnd < 0) {
    reportScriptErrorText(engine, "＃数の位置がおかしいです", "＃選択（又は分岐）～＃＃＃＃の間にありません");
    return;
  }
  engine.currentLine = blockEnd;
}

// Also used by the back-screen choice. It arms the limit only when the whole parameter is valid; a
// missing opening and a missing close give the same message.
bool readChoiceTimeLimit(Engine& engine, std::string_view commandLine) {
  const std::string open = core::sjis("＃時間（");
  const std::optional<std::size_t> openAt = core::findText(commandLine, open);
  const std::size_t valueStart = openAt ? *openAt + open.size() : 0;
  const std::optional<std::size_t> closeAt =
      openAt ? core::findText(commandLine.substr(valueStart), core::sjis("）＃")) : std::nullopt;
  if (!closeAt) {
    reportScriptError(engine, core::sjis("＃選択時の「時間」は ＃時間（ ）＃ で囲んでください"), commandLine);
    return false;
  }
  // closeAt counts from valueStart, not from the start of the line, so it is the length of the
  // expression.
  const std::string expression(commandLine.substr(valueStart, *closeAt));
  const std::optional<int> limit = vars::evaluateNumericParameter(engine, expression, expression);
  if (!limit) return false;
  // Negative limits must be refused because checkChoiceTimeLimit casts the value to an unsigned
  // number, which would make it a huge one. Zero is allowed.
  if (*limit < 0) {
    reportScriptError(engine, core::sjis("時間制限の時間がマイナスです"), expression);
    return false;
  }
  ChoiceMenu& menu = engine.choice;
  menu.timeLimit = *limit;
  menu.timeLimitStart = engine.platform.tickCount();
  menu.timeLimitArmed = true;
  return true;
}

// Called with the selection set to the chosen number and currentLine after the options, where the
// search for the marker begins.
void makeChoice(Engine& engine) {
  ChoiceMenu& menu = engine.choice;
  menu.timeLimitArmed = false;
  const int target = findBlockTarget(engine.store, engine.currentLine, markerText(menu.selection), BlockSearch::Marker);
  // Reset only after markerText has used it, so that the next choice starts with nothing selected.
  menu.selection = 0;
  continueAfterMarker(engine, target, "該当ラベルがありません", "＃選択～＃＃＃＃をチェックしてください");
}

void checkChoiceTimeLimit(Engine& engine) {
  ChoiceMenu& menu = engine.choice;
  if (!menu.timeLimitArmed) return;
  script::WaitState& wait = engine.wait;
  // Handles a limit whose choice never opened or has ended in another way; it must not fire during
  // a later, unrelated wait.
  if (!wait.choiceWait && !wait.backScreenChoiceWait) {
    menu.timeLimitArmed = false;
    return;
  }
  // The limit must be passed, not just reached: with a limit of 100 the choice still waits at 100
  // ticks and ends at 101.
  if (core::ticksSince(engine.platform.tickCount(), menu.timeLimitStart) <= static_cast<std::uint32_t>(menu.timeLimit))
    return;
  menu.timeLimitArmed = false;
  // Both kinds of choice share this limit, so both waits are cleared, along with the click wait
  // that holds the scenario.
  wait.choiceWait = false;
  wait.backScreenChoiceWait = false;
  wait.clickWait = false;
  engine.layers.setHighlightShown(false);
  menu.selection = 0;
  // Running out of time leads to marker 0, a number that no option or area has, since they count
  // from 1.
  const int target = findBlockTarget(engine.store, engine.currentLine, markerText(0), BlockSearch::Marker);
  continueAfterMarker(engine, target, "時間制限の該当ラベル（＃０）がありません",
                      "＃選択～＃＃＃＃をチェックしてください");
}

}  // namespace script
