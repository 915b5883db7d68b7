// Rendering, placing and the commands of the variable display.
#include "text/variable_display.h"

#include <algorithm>
#include <optional>

#include "core/cp932.h"
#include "core/sjis.h"
#include "engine.h"
#include "graphics/pixel_operations.h"
#include "script/error_screen.h"
#include "text/text_keywords.h"
#include "vars/text_substitution.h"
#include "vars/variable_commands.h"

namespace text {
namespace {

constexpr graphics::Rgb kWhite{255, 255, 255};
// The substituted template keeps 254 bytes.
constexpr std::size_t kRenderedBytes = 254;
constexpr int kFrameThickness = 3;

std::string_view lineAt(const Engine& engine, int index) { return engine.store.line(index); }

bool has(std::string_view line, const char* utf8Key) { return containsAtCharacter(line, core::sjis(utf8Key)); }

void makeDisplayFont(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  box.font = makeTextFont(engine.fonts, box.face, kVariableDisplayFontHeight);
  if (!box.font.face) box.font = makeTextFont(engine.fonts, core::sjis(kFixedGothic), kVariableDisplayFontHeight);
}

int drawLines(graphics::Surface& surface, const VariableDisplay& box) {
  int widest = 0;
  for (std::size_t i = 0; i < box.renderedLines.size(); ++i) {
    const int y = box.margin + kVariableDisplayLineHeight * static_cast<int>(i);
    widest = std::max(
        widest, drawTextString(surface, box.margin, y, box.renderedLines[i], box.font, kDefaultTextColour, kWhite));
  }
  return widest;
}

// "＃変数表示" with "半透明": the back only, and the box shown again.
void backSettings(VariableDisplay& box, std::string_view line) {
  box.backOn = !has(line, "オフ");
  if (has(line, "白"))
    box.backWhite = true;
  else if (has(line, "黒"))
    box.backWhite = false;
  box.backLevel = has(line, "純") ? 0 : has(line, "薄い") ? 3 : has(line, "濃い") ? 1 : 2;
  box.shown = true;
}

void readTemplates(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  for (auto& slot : box.templates) slot.clear();
  engine.currentLine += 1;
  if (lineAt(engine, engine.currentLine).empty()) {
    script::reportScriptErrorText(engine, "表示するべき変数がありません", "＃変数表示の後をチェックしてください");
    return;
  }
  int count = 0;
  for (;;) {
    const std::string_view line = lineAt(engine, engine.currentLine);
    if (count == kVariableDisplayLines) {
      script::reportScriptError(engine, core::sjis("表示する変数の行が多すぎます"), line);
      return;
    }
    box.templates[static_cast<std::size_t>(count)].assign(line);
    ++count;
    // The empty line after the last template is where execution goes on.
    engine.currentLine += 1;
    if (lineAt(engine, engine.currentLine).empty()) break;
  }
  box.lineCount = count;
  renderVariableDisplay(engine);
}

std::optional<int> positionValue(Engine& engine, const char* missingMessage) {
  engine.currentLine += 1;
  const std::string line(lineAt(engine, engine.currentLine));
  if (line.empty()) {
    script::reportScriptError(engine, core::sjis(missingMessage), line);
    return std::nullopt;
  }
  return vars::evaluateNumericParameter(engine, line, line);
}

}  // namespace

void renderVariableDisplay(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  makeDisplayFont(engine);
  box.renderedLines.clear();
  for (int i = 0; i < box.lineCount; ++i) {
    const std::string text =
        vars::substituteTextForDisplay(engine, box.templates[static_cast<std::size_t>(i)].view(), true);
    box.renderedLines.emplace_back(vars::cutAtCharacter(text, kRenderedBytes));
  }
  graphics::Surface& surface = engine.display.surface(graphics::WorkSurface::VariableWindow);
  graphics::fillSurfaceWhite(surface);
  box.width = drawLines(surface, box) + 2 * box.margin;
  // A 3-pixel blue frame with a transparent inside, then the text again.
  graphics::fillRect(surface, 0, 0, box.width, box.height(), 0, 0, 255);
  graphics::fillRect(surface, kFrameThickness, kFrameThickness, box.width - 2 * kFrameThickness,
                     box.height() - 2 * kFrameThickness, 255, 255, 255);
  drawLines(surface, box);
}

void renderVariableDisplayIfDirty(Engine& engine) {
  VariableDisplay& box = engine.variableDisplay;
  if (!box.shown || !box.dirty) return;
  box.dirty = false;
  renderVariableDisplay(engine);
}

void markVariableDisplayDirty(VariableDisplay& display) { display.dirty = true; }

void markVariableDisplayDirtyIfShown(VariableDisplay& display) {
  if (display.shown) display.dirty = true;
}

void renderVariableDisplayIfShown(Engine& engine) {
  if (engine.variableDisplay.shown) renderVariableDisplay(engine);
}

void drawVariableDisplay(graphics::Surface& frame, const graphics::DisplayContext& display, const VariableDisplay& box,
                         bool windowBacksTranslucent) {
  if (!box.shown) return;
  const int width = std::min(box.width, graphics::kScreenWidth - box.x);
  const int height = std::min(box.height(), graphics::kScreenHeight - box.y);
  if (width <= 0 || height <= 0) return;
  const graphics::Rect area{box.x, box.y, width, height};
  if (box.backOn) {
    // A white back leaves the screen under the box as it is.
    if (windowBacksTranslucent && box.backLevel != 0) {
      if (!box.backWhite) graphics::shadeRect(frame, area, box.backLevel);
    } else {
      graphics::fillRect(frame, area.x, area.y, area.width, area.height, 0, 0, 0);
    }
  }
  graphics::blit(display.surface(graphics::WorkSurface::VariableWindow), {0, 0, width, height}, frame, box.x, box.y,
                 graphics::BlitKey::UseSourceKey);
}

void variableDisplayCommand(Engine& engine) {
  const std::string_view line = lineAt(engine, engine.currentLine);
  if (has(line, "半透明")) {
    backSettings(engine.variableDisplay, line);
    return;
  }
  readTemplates(engine);
  engine.variableDisplay.shown = true;
}

void variableDisplayOffCommand(Engine& engine) { engine.variableDisplay.shown = false; }

void variableDisplayPositionCommand(Engine& engine) {
  const std::optional<int> x = positionValue(engine, "＃変数表示位置のＸが指定されていません");
  if (!x) return;
  const std::optional<int> y = positionValue(engine, "＃変数表示位置のＹが指定されていません");
  if (!y) return;
  if (*x < 0 || *x > graphics::kScreenWidth) {
    script::reportScriptError(engine, core::sjis("変数表示位置のＸが画面からはみ出ています"), std::to_string(*x));
    return;
  }
  if (*y < 0 || *y > graphics::kScreenHeight) {
    script::reportScriptError(engine, core::sjis("変数表示位置のＹが画面からはみ出ています"), std::to_string(*y));
    return;
  }
  engine.variableDisplay.x = *x;
  engine.variableDisplay.y = *y;
}

void variableDisplayFontCommand(Engine& engine) {
  engine.currentLine += 1;
  const std::string line(lineAt(engine, engine.currentLine));
  if (line.empty()) {
    script::reportScriptError(engine, core::sjis("＃変数表示フォントの指定がありません"), "");
    return;
  }
  VariableDisplay& box = engine.variableDisplay;
  box.face = resolveFaceName(line);
  box.font = makeTextFont(engine.fonts, box.face, kVariableDisplayFontHeight);
  if (!box.font.face) {
    box.font = makeTextFont(engine.fonts, core::sjis(kFixedGothic), kVariableDisplayFontHeight);
    script::reportScriptError(engine, core::sjis("変数表示フォント指定が間違っています"), box.face);
  }
  box.dirty = true;
}

void stopVariableDisplay(VariableDisplay& display) { display.shown = false; }

}  // namespace text
