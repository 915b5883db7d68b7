// The speech and narration window commands, the text style and the font.
#include "commands/text/text_commands.h"

#include <array>
#include <optional>
#include <string>

#include "commands/engine.h"
#include "commands/graphics/game_pictures.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/text_style.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"
#include "text/face_names.h"
#include "text/text_keywords.h"
#include "text/window_drawing.h"

namespace text {
namespace {

// Applies the script's commands for the speech window, the narration window, the text style and
// the font to the state held in engine. Options are words found on the command line, while numbers
// and names are taken from the parameter lines after it, in order. The SpeechFrame surface holds
// either the default frame or a loaded picture, and frameImageSet records which, so the default
// frame is not drawn over a picture when the window moves.
constexpr int kSpeechSurfaceHeight = 240;

using script::commandLine;

// Compares bytes at any offset, so a match may also begin inside a double-byte character.
bool hasBytes(std::string_view line, const char* utf8Key) { return core::containsBytes(line, core::sjis(utf8Key)); }

void redrawDefaultFrame(Engine& engine) {
  drawDefaultSpeechFrame(engine.display.surface(graphics::WorkSurface::SpeechFrame), engine.dialogueWindow);
}

}  // namespace

// Gives nothing both for a missing line, which is reported here, and for a value that cannot be
// evaluated. Callers just return in either case.
std::optional<int> readValueLine(Engine& engine, const char* missingMessageUtf8) {
  const std::string line(script::nextParameterLine(engine));
  if (line.empty()) {
    script::reportScriptError(engine, core::sjis(missingMessageUtf8), line);
    return std::nullopt;
  }
  return vars::evaluateNumericParameter(engine, line, line);
}

void speechCommand(Engine& engine, const script::KeywordRow&) {
  const std::string line(commandLine(engine));
  engine.textPage.windowsHidden = false;
  applyTextStyle(engine, line);
  engine.dialogueWindow.active = true;
  // Without the append word a new page begins, so the line count and the cursor go back to the
  // top; with it, the text goes on below what is already there.
  if (!hasBytes(line, "追加")) {
    engine.textPage.linesOnPage = 0;
    engine.textPage.cursorY = 0;
  }
  engine.dialogueWindow.noWait = hasBytes(line, "待ちオフ");
}

void speechOffCommand(Engine& engine, const script::KeywordRow&) { engine.dialogueWindow.shown = false; }

void speechPositionCommand(Engine& engine, const script::KeywordRow& row) {
  // The four lines are read strictly in the order x, y, width, height, and the first failure ends
  // the command with the window unchanged.
  const std::optional<int> x = readValueLine(engine, row.lines[0].missing);
  if (!x) return;
  const std::optional<int> y = readValueLine(engine, row.lines[1].missing);
  if (!y) return;
  const std::optional<int> width = readValueLine(engine, row.lines[2].missing);
  if (!width) return;
  const std::optional<int> height = readValueLine(engine, row.lines[3].missing);
  if (!height) return;
  // All the tests are worked out here, but only the first failing one is reported, so the order of
  // the rows decides the message. The limits on width and height depend on the position: with x at
  // 100 the width may be at most kScreenWidth - 100, and with x at kScreenWidth only a width of 0
  // passes. A height of 241 that fits the screen still fails the last row.
  const struct {
    bool passes;
    const char* message;
    int value;
  } checks[] = {
      {*x >= 0 && *x <= graphics::kScreenWidth, "セリフ位置のＸが画面からはみ出ています", *x},
      {*y >= 0 && *y <= graphics::kScreenHeight, "セリフ位置のＹが画面からはみ出ています", *y},
      {*width >= 0 && *width <= graphics::kScreenWidth - *x, "セリフ位置の幅がマイナスか、画面からはみ出てしまいます",
       *width},
      {*height >= 0 && *height <= graphics::kScreenHeight - *y,
       "セリフ位置の高さがマイナスか、画面からはみ出てしまいます", *height},
      {*height <= kSpeechSurfaceHeight, "セリフ位置の高さの最大は現在２４０までです", *height},
  };
  for (const auto& check : checks) {
    if (check.passes) continue;
    script::reportScriptError(engine, core::sjis(check.message), std::to_string(check.value));
    return;
  }
  // Stored only after every check has passed, so the window never holds a mix of old and new
  // values.
  DialogueWindow& window = engine.dialogueWindow;
  window.x = *x;
  window.y = *y;
  window.width = *width;
  window.height = *height;
  // The default frame is drawn from the window's values, so it has to be made again after they
  // change; a loaded picture is left alone.
  if (!window.frameImageSet) redrawDefaultFrame(engine);
}

void speechFrameCommand(Engine& engine, const script::KeywordRow& row) {
  DialogueWindow& window = engine.dialogueWindow;
  // Going back to the default frame reads no parameter line.
  if (containsWord(commandLine(engine), "オフ")) {
    redrawDefaultFrame(engine);
    window.frameImageSet = false;
    return;
  }
  const std::string name(script::nextParameterLine(engine));
  graphics::Surface& surface = engine.display.surface(graphics::WorkSurface::SpeechFrame);
  if (!graphics::loadPicture(graphics::gamePictures(engine), surface, name, graphics::kScreenWidth,
                             graphics::kScreenHeight)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  // Set only after a successful load; a failed one returns with the flag as it was.
  window.frameImageSet = true;
}

void speechTranslucentCommand(Engine& engine, const script::KeywordRow&) {
  DialogueWindow& window = engine.dialogueWindow;
  const BackOptions options = backOptionsOfLine(commandLine(engine));
  window.translucent = options.on;
  // Switching off keeps the colour and level. Switching on keeps the earlier colour if the line
  // names none, but always takes the level from the options.
  if (!options.on) return;
  window.translucentWhite = options.white.value_or(window.translucentWhite);
  window.translucentLevel = options.level;
}

void narrationCommand(Engine& engine, const script::KeywordRow&) {
  const std::string line(commandLine(engine));
  engine.textPage.windowsHidden = false;
  engine.textWindow.ownsFrontSurface = true;
  applyTextStyle(engine, line);
  engine.textWindow.active = true;
  // The first line's page clear resets the cursor.
  if (!hasBytes(line, "追加")) engine.textPage.linesOnPage = 0;
  engine.textWindow.noWait = hasBytes(line, "待ちオフ");
}

void narrationDimOnCommand(Engine& engine, const script::KeywordRow&) { engine.textWindow.dimBehind = true; }
void narrationDimOffCommand(Engine& engine, const script::KeywordRow&) { engine.textWindow.dimBehind = false; }

void textStyleCommand(Engine& engine, const script::KeywordRow&) { applyTextStyle(engine, commandLine(engine)); }

void clickWaitCommand(Engine& engine, const script::KeywordRow&) {
  // The command line may carry style words as well, and they are applied before the wait begins.
  applyTextStyle(engine, commandLine(engine));
  script::beginClickWait(engine.wait);
}

void typewriterCommand(Engine& engine, const script::KeywordRow&) {
  // Any line without the off word turns the mode on.
  engine.typewriter.typewriterMode = !containsWord(commandLine(engine), "オフ");
}

void fontCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string line(script::nextParameterLine(engine));
  if (line.empty()) {
    script::reportScriptError(engine, core::sjis(row.lines[0].missing), "");
    return;
  }
  TextStyle& style = engine.textStyle;
  // A face keyword only stores the resolved name and leaves the current font in use, whereas a
  // plain name builds the font at once.
  if (beginsWithFaceKeyword(line)) {
    // Takes effect at the next line that applies the style.
    style.face = resolveFaceName(line);
    return;
  }
  style.face = line;
  style.font = makeTextFont(engine.fonts, style.face, style.size);
  if (style.font.face) return;
  // A name that yields no face is replaced by a font made from kProportionalGothic at the same
  // size, before the error is reported.
  style.font = makeTextFont(engine.fonts, core::sjis(kProportionalGothic), style.size);
  script::reportScriptError(engine, core::sjis("フォント指定が間違っています"), line);
}

void prepareTextWindows(Engine& engine) {
  redrawDefaultFrame(engine);
  createTextFont(engine);
}

// Only hides the speech window; its position, frame and active flag stay as they are.
void stopTextWindows(Engine& engine) { engine.dialogueWindow.shown = false; }

}  // namespace text
