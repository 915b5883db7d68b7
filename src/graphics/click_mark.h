// The click mark: a small animated picture that tells the player the game
// waits for a click, at a fixed place or following the mouse.
#pragma once

#include "graphics/animation_state.h"
#include "graphics/display.h"

namespace graphics {

// Where "＃クリックマーク" puts the mark unless it names a position.
inline constexpr int kClickMarkDefaultX = 530;
inline constexpr int kClickMarkDefaultY = 370;
// The fixed mark shows the top-left 80x80 of its cell.
inline constexpr int kClickMarkSize = 80;

// The wait flags the visibility rule reads.
struct ClickMarkWaits {
  bool clickWait = false;
  bool backScreenChoiceWait = false;
  bool choiceWait = false;
  bool timerWait = false;
  bool fadeInRunning = false;
  bool fadeOutRunning = false;
  bool overlapRunning = false;
  bool scrollClickWait = false;
  bool clickPositionWait = false;
};

struct ClickMark {
  // The mark stands at (x, y).
  bool on = false;
  // The mark follows the mouse as a form of the pseudo-cursor.
  bool attached = false;
  // Worked out on every pass while the mark is on or attached.
  bool visible = false;
  int x = kClickMarkDefaultX;
  int y = kClickMarkDefaultY;
  // The place "＃クリックマーク" gave; a speech block's end returns there.
  int speechX = kClickMarkDefaultX;
  int speechY = kClickMarkDefaultY;
  CellCycle cycle;

  // Moves the fixed mark.
  void setPosition(int newX, int newY) {
    x = newX;
    y = newY;
  }
  void returnToSpeechPosition() { setPosition(speechX, speechY); }
  // A speech block's end returns the mark to its speech position; a
  // narration page's end puts it at (x, y), under the text.
  void placeAtBlockEnd(bool speechPosition, int newX, int newY) {
    if (speechPosition) {
      returnToSpeechPosition();
    } else {
      setPosition(newX, newY);
    }
  }

  // The mark shows while the game waits for a plain click (not at a choice, a
  // timed wait or a fade or overlap), at a scroll's click wait and at
  // "＃クリック位置". Left alone while the mark is neither on nor attached.
  void updateVisibility(const ClickMarkWaits& waits);

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("clickMarkOn", on);
    visit("clickMarkAttached", attached);
    visit("clickMarkVisible", visible);
    visit("clickMarkX", x);
    visit("clickMarkY", y);
    visit("clickMarkFrame", cycle.frame);
  }
};

// The fixed mark's step of the frame: its current cell from ClickMarkSurface,
// keyed, at its place, while it is visible and not attached to the cursor.
void drawClickMark(const ClickMark& mark, const DisplayContext& display, Surface& back);

}  // namespace graphics
