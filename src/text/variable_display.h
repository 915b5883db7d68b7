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

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("shown", shown);
    visit("dirty", dirty);
    visit("x", x);
    visit("y", y);
    visit("width", width);
    visit("height", height());
    visit("lineCount", lineCount);
    visit("backOn", backOn);
    visit("backWhite", backWhite);
    visit("backLevel", backLevel);
    visit("face", face);
    visit("lines", renderedLines);
  }
};

// Draws the box of the rendered lines into its surface: the texts, then a
// 3-pixel blue frame around the widest of them with a transparent inside,
// then the texts again. Sets the box's width.
void drawVariableBox(graphics::Surface& surface, VariableDisplay& box);

// Places the box in the frame, cut to the screen, over its back.
void drawVariableDisplay(graphics::Surface& frame, const graphics::DisplayContext& display,
                         const VariableDisplay& variableDisplay, bool windowBacksTranslucent);

// Something may have changed the values.
void markVariableDisplayDirty(VariableDisplay& display);
void markVariableDisplayDirtyIfShown(VariableDisplay& display);
// The restart's stop-all step hides the box.
void stopVariableDisplay(VariableDisplay& display);

}  // namespace text
