// State of the speech and narration windows that the dispatcher reads.
#pragma once

namespace text {

struct DialogueWindow {
  // A speech block is open: its non-empty lines are speech text.
  bool active = false;
  // The block closes without waiting for a click.
  bool noWait = false;
  // The window rectangle on the screen (a choice may take its place).
  int x = 20;
  int y = 360;
  int width = 600;
  int height = 100;
};

struct TextWindow {
  // A narration block is open: its non-empty lines are narration text.
  bool active = false;
  bool noWait = false;
  // The narration window currently draws into the front surface.
  bool ownsFrontSurface = false;
  // The narration darkens what lies behind the front layer.
  bool dimBehind = false;
};

// Page state the two windows share.
struct TextPage {
  // Lines written since the page was last cleared.
  int linesOnPage = 0;
  // Ctrl hides the speech window and the narration.
  bool windowsHidden = false;
};

}  // namespace text
