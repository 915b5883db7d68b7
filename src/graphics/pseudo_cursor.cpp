// The pseudo-cursor's step of the frame and the cycles of both marks.
#include "graphics/pseudo_cursor.h"

#include <algorithm>

namespace graphics {

// Draws one picture at the mouse and steps the cell cycles. drawPseudoCursor picks at most one of
// three forms and passes its strip, form and cycle frame to drawCursorCell, which cuts the cell at
// the screen's edges and blits it. advanceCursorCycles moves the frames that later draws read.
void drawCursorCell(const Surface& strip, const CursorForm& form, int frame, int mouseX, int mouseY, Surface& back) {
  // Frames count from 1: frame 3 starts at column 2 * 210 = 420.
  const int cellLeft = form.animated ? (frame - 1) * kCursorCellWidth : 0;
  const int x = mouseX - form.hotSpotX;
  const int y = mouseY - form.hotSpotY;
  const int width = x + kCursorCellWidth > kScreenWidth ? kScreenWidth - x : kCursorCellWidth;
  // With x = -30 in cell 1, left is 30 and right 210, so 180 columns are drawn from screen column
  // 0.
  const int left = x < 0 ? cellLeft - x : cellLeft;
  const int right = cellLeft + width;
  const int top = y < 0 ? -y : 0;
  const int bottom = y + kCursorCellHeight > kScreenHeight ? kScreenHeight - y : kCursorCellHeight;
  // True when the cell lies wholly off the screen.
  if (right <= left || bottom <= top) return;
  blit(strip, Rect{left, top, right - left, bottom - top}, back, std::max(x, 0), std::max(y, 0), BlitKey::UseSourceKey);
}

void drawPseudoCursor(const PseudoCursor& cursor, const ClickMark& mark, const DisplayContext& display,
                      const CursorFrame& frame, Surface& back) {
  if (!frame.mouseInWindow) return;
  if (cursor.overAreaOn && frame.overChoiceArea) {
    drawCursorCell(display.surface(WorkSurface::CursorOver), cursor.overArea, cursor.overAreaCycle.frame, frame.mouseX,
                   frame.mouseY, back);
  } else if (mark.attached && mark.visible) {
    drawCursorCell(display.surface(WorkSurface::ClickMark), cursor.attachedMark, mark.cycle.frame, frame.mouseX,
                   frame.mouseY, back);
  } else if (cursor.on) {
    drawCursorCell(display.surface(WorkSurface::Cursor), cursor.plain, cursor.plainCycle.frame, frame.mouseX,
                   frame.mouseY, back);
  }
}

void advanceCursorCycles(PseudoCursor& cursor, ClickMark& mark) {
  // The attached form draws with this cycle too, so either flag keeps it running.
  if (mark.on || mark.attached) mark.cycle.advance();
  if (cursor.overArea.animated) cursor.overAreaCycle.advance();
  if (cursor.plain.animated) cursor.plainCycle.advance();
}

}  // namespace graphics
