// State of the speech and narration windows, their shared page and text
// style, and the typewriter; and the only functions that change the windows
// from outside text/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "graphics/pixel_format.h"
#include "text/face_names.h"
#include "text/text_drawing.h"
#include "text/text_keywords.h"

namespace text {

// Text starts this many pixels inside the speech window (the narration:
// inside the screen), across and down.
inline constexpr int kTextInset = 10;

// The speech window: text in SpeechWindowSurface at window coordinates, its
// frame in SpeechFrameSurface at screen coordinates.
struct DialogueWindow {
  int x = 20;
  int y = 360;
  int width = 600;
  // At most the 240 rows of SpeechWindowSurface.
  int height = 100;
  // A speech block is open: its non-empty lines are speech text.
  bool active = false;
  // Composition draws the window.
  bool shown = false;
  // The block closes without waiting for a click.
  bool noWait = false;
  // SpeechFrameSurface holds a picture instead of the default frame.
  bool frameImageSet = false;
  // The back is darkened (or lightened, with translucentWhite) at
  // translucentLevel: 0 solid, 1 strongest, 3 weakest.
  bool translucent = true;
  bool translucentWhite = false;
  int translucentLevel = 2;

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("dialogueShown", shown);
    visit("dialogueActive", active);
    visit("dialogueNoWait", noWait);
    visit("frameImageSet", frameImageSet);
    visit("translucent", translucent);
    visit("translucentWhite", translucentWhite);
    visit("translucentLevel", translucentLevel);
    visit("x", x);
    visit("y", y);
    visit("width", width);
    visit("height", height);
  }
};

// The narration window: text written onto FrontSurface, the frontmost layer.
struct TextWindow {
  // A narration block is open: its non-empty lines are narration text.
  bool active = false;
  bool noWait = false;
  // FrontSurface holds the narration page, not a frontmost picture.
  bool ownsFrontSurface = false;
  // The narration darkens what lies behind the front layer.
  bool dimBehind = false;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("narrationActive", active);
    visit("narrationNoWait", noWait);
    visit("ownsFrontSurface", ownsFrontSurface);
    visit("dimBehind", dimBehind);
  }
};

// Where the click mark goes when a block ends: the speech position, or the
// start of the next narration line.
struct ClickMarkPlace {
  bool speechPosition = true;
  int x = 0;
  int y = 0;
};

// Page state the two windows share.
struct TextPage {
  // Top of the next display line, relative to the window's text origin.
  int cursorY = 0;
  // Lines written since the page was last cleared; the line that makes it 1
  // clears the page first.
  int linesOnPage = 0;
  // Ctrl hides the speech window and the narration.
  bool windowsHidden = false;
  // The display lines on the page as drawn so far (Shift_JIS), for state
  // dumps and the reading aids.
  std::vector<std::string> lines;
  // Counts the pages cleared for new text, so the reading aids tell a page
  // shown again from a new page with the same lines.
  std::uint32_t pagesStarted = 0;
  // The page stands in the speech window, not on the narration's layer.
  bool inSpeechWindow = false;
  ClickMarkPlace clickMark;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("windowsHidden", windowsHidden);
    visit("cursorY", cursorY);
    visit("linesOnPage", linesOnPage);
    visit("pageLines", lines);
  }
};

// TextStyle: colour and size from the keywords of the last styling line, the
// face from "＃フォント", and the font object made from size and face.
struct TextStyle {
  graphics::Rgb colour = kDefaultTextColour;
  int size = kDefaultTextSize;
  std::string face = core::sjis(kProportionalGothic);
  TextFont font;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("textColour", colour);
    visit("textSize", size);
    visit("textFace", face);
  }
};

// One character at a time ("＃一文字").
struct Typewriter {
  bool typewriterMode = false;
  // A line is being typed; it holds the scenario.
  bool typingActive = false;
  // Typing stopped at a full page until the click; it holds the scenario.
  bool typingPaused = false;
  // Typed text moves currentLine itself; the tick does not advance it.
  bool typingChain = false;
  int typedChars = 0;
  // A click asked for the rest of the page at once.
  bool finishingPage = false;
  // Pixels of the display line used by earlier segments of a chain.
  int typingOffsetX = 0;
  // Tallest size in the current display line.
  int chainHeight = 0;
  int lastSegmentWidth = 0;
  // The substituted text of a single line.
  std::string typingBuffer;
  // The finished segments of the display line being typed, for state dumps.
  std::string typedSegments;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("typewriterMode", typewriterMode);
    visit("typedChars", typedChars);
  }
};

// The click that goes on after a full page.
inline void endTypingPause(Typewriter& typewriter) { typewriter.typingPaused = false; }

// "＃最前景" takes the front surface back from the narration window.
void releaseFrontSurface(TextWindow& window);

// An empty line ends the open speech and narration blocks and places the
// click mark: at its speech position, or at the start of the next narration
// line. True when a click wait follows (a block closed that was not opened
// without waiting).
bool closeTextBlocks(DialogueWindow& dialogue, TextWindow& narration, TextPage& page);

// A called scenario starts with no speech block open and an empty page.
void startCalledScenario(DialogueWindow& dialogue, TextPage& page);

// Ctrl shows or hides both windows.
void toggleWindowsHidden(TextPage& page);

}  // namespace text
