// The pseudo-cursor: a picture drawn at the mouse in place of the system
// cursor, with a form over the areas of a back-screen choice and the click
// mark as a third form that follows the mouse.
#pragma once

#include "graphics/animation_state.h"
#include "graphics/click_mark.h"
#include "graphics/display.h"

namespace graphics {

// Cursor cells are the 210x160 cells of a 640x160 strip.
inline constexpr int kCursorCellWidth = 210;
inline constexpr int kCursorCellHeight = 160;

struct CursorForm {
  // Not animated: cell 1 always.
  bool animated = false;
  // The point of the cell that sits at the mouse ("中心").
  int hotSpotX = 0;
  int hotSpotY = 0;
};

struct PseudoCursor {
  // The plain cursor (CursorSurface).
  bool on = false;
  CursorForm plain;
  CellCycle plainCycle{0, 0};
  // Over an area of a back-screen choice (CursorOverSurface).
  bool overAreaOn = false;
  CursorForm overArea;
  CellCycle overAreaCycle{0, 0};
  // The click mark following the mouse; it uses the click mark's cycle and
  // is on while the click mark is attached.
  CursorForm attachedMark;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("pseudoCursorOn", on);
    visit("pseudoCursorOverOn", overAreaOn);
  }
};

// What the cursor's step of the frame needs from outside.
struct CursorFrame {
  int mouseX = 0;
  int mouseY = 0;
  bool mouseInWindow = false;
  // A back-screen choice waits and the mouse is over one of its areas.
  bool overChoiceArea = false;
};

// The cell 1 to 3 of a strip under the mouse with the hot spot applied, cut
// at the screen's edges, keyed with the mask colour.
void drawCursorCell(const Surface& strip, const CursorForm& form, int frame, int mouseX, int mouseY, Surface& back);

// The pseudo-cursor's step of the frame while the mouse is over the window:
// the over-area form over a choice area, else the attached click mark while
// it is visible, else the plain cursor.
void drawPseudoCursor(const PseudoCursor& cursor, const ClickMark& mark, const DisplayContext& display,
                      const CursorFrame& frame, Surface& back);

// The pseudo-cursor's cycles and the click mark's, one animation step.
void advanceCursorCycles(PseudoCursor& cursor, ClickMark& mark);

// The system cursor is hidden while the plain pseudo-cursor is on and the
// mouse is over the window.
inline bool systemCursorHidden(const PseudoCursor& cursor, bool mouseInWindow) { return cursor.on && mouseInWindow; }

}  // namespace graphics
