// The variable display: a framed box of template lines showing current
// variable values, rendered into VariableWindowSurface when marked dirty and
// placed on the screen by composition.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/text_slot.h"
#include "graphics/display.h"
#include "graphics/surface.h"
#include "text/face_names.h"
#include "text/text_drawing.h"

class Engine;

namespace text {

inline constexpr int kVariableDisplayLines = 20;
inline constexpr int kVariableDisplayLineHeight = 20;
inline constexpr int kVariableDisplayFontHeight = 18;

struct VariableDisplay {
  bool shown = false;
  // Copies of scenario lines (at most 104 bytes each).
  std::array<core::TextSlot<105>, kVariableDisplayLines> templates{};
  int lineCount = 0;
  int x = 20;
  int y = 20;
  int margin = 10;
  // Widest rendered line plus both margins.
  int width = 0;
  bool backOn = true;
  bool backWhite = false;
  // 0 solid, 1 strongest, 3 weakest shading.
  int backLevel = 2;
  // Rendered again before the next composition.
  bool dirty = false;
  std::string face = core::sjis(kFixedGothic);
  TextFont font;
  // The texts of the last rendering (Shift_JIS), for state dumps.
  std::vector<std::string> renderedLines;

  int height() const { return 2 * margin + kVariableDisplayLineHeight * lineCount; }
};

// Builds the box from the templates with the current values.
void renderVariableDisplay(Engine& engine);
// Before a composition: renders the box when it is shown and dirty.
void renderVariableDisplayIfDirty(Engine& engine);
// Something may have changed the values.
void markVariableDisplayDirty(VariableDisplay& display);
void markVariableDisplayDirtyIfShown(VariableDisplay& display);
// "＃ランダム" and "＃切り直し" render the box at once while it is shown.
void renderVariableDisplayIfShown(Engine& engine);

// Places the box in the frame, cut to the screen, over its back.
void drawVariableDisplay(graphics::Surface& frame, const graphics::DisplayContext& display,
                         const VariableDisplay& variableDisplay, bool windowBacksTranslucent);

// "＃変数表示", "＃変数表示オフ", "＃変数表示位置", "＃変数表示フォント".
void variableDisplayCommand(Engine& engine);
void variableDisplayOffCommand(Engine& engine);
void variableDisplayPositionCommand(Engine& engine);
void variableDisplayFontCommand(Engine& engine);

// The restart's stop-all step hides the box.
void stopVariableDisplay(VariableDisplay& display);

}  // namespace text
