// State of the speech and narration windows, and the only functions that
// change it from outside text/.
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

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("dialogueActive", active);
  }
};

struct TextWindow {
  // A narration block is open: its non-empty lines are narration text.
  bool active = false;
  bool noWait = false;
  // The narration window currently draws into the front surface.
  bool ownsFrontSurface = false;
  // The narration darkens what lies behind the front layer.
  bool dimBehind = false;
  // The narration page on the front layer is hidden, so the layer is not drawn.
  bool hidden = false;

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("narrationActive", active);
  }
};

// Page state the two windows share.
struct TextPage {
  // Lines written since the page was last cleared.
  int linesOnPage = 0;
  // Ctrl hides the speech window and the narration.
  bool windowsHidden = false;
};

// "＃最前景" takes the front surface back from the narration window.
void releaseFrontSurface(TextWindow& window);

// An empty line ends the open speech and narration blocks. True when a click
// wait follows (a block closed that was not opened without waiting).
bool closeTextBlocks(DialogueWindow& dialogue, TextWindow& narration);

// A called scenario starts with no speech block open and an empty page.
void startCalledScenario(DialogueWindow& dialogue, TextPage& page);

// Ctrl shows or hides both windows.
void toggleWindowsHidden(TextPage& page);

}  // namespace text
