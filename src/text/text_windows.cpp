// Changes of the window state asked for by the dispatcher, the layers, the
// sub-scenario calls and the keyboard.
#include "text/text_windows.h"

namespace text {

void releaseFrontSurface(TextWindow& window) {
  window.ownsFrontSurface = false;
  window.dimBehind = false;
}

bool closeTextBlocks(DialogueWindow& dialogue, TextWindow& narration, TextPage& page) {
  bool clickWait = false;
  if (dialogue.active) {
    dialogue.active = false;
    // The click mark moves to its speech position once it exists.
    page.clickMark = {true, 0, 0};
    if (!dialogue.noWait) clickWait = true;
  }
  if (narration.active) {
    narration.active = false;
    page.clickMark = {false, kTextInset, page.cursorY + kTextInset};
    if (!narration.noWait) clickWait = true;
  }
  return clickWait;
}

void startCalledScenario(DialogueWindow& dialogue, TextPage& page) {
  dialogue.active = false;
  page.linesOnPage = 0;
}

void toggleWindowsHidden(TextPage& page) { page.windowsHidden = !page.windowsHidden; }

}  // namespace text
