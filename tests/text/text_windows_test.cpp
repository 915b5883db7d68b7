// The window state changes other subsystems ask of text/.
#include "text/text_windows.h"

#include <gtest/gtest.h>

namespace {

// The function closes both blocks and returns whether the game has to wait for a click. That is so
// when at least one block was open without its no-wait flag; the flag of a closed block has no
// say.
TEST(TextWindows, AnEmptyLineClosesTheOpenBlocks) {
  struct Case {
    const char* label;
    bool dialogueActive, dialogueNoWait, narrationActive, narrationNoWait;
    bool clickWait;
  };
  const Case cases[] = {
      {"nothing open", false, false, false, false, false},
      {"speech", true, false, false, false, true},
      {"speech without waiting", true, true, false, false, false},
      {"narration", false, false, true, false, true},
      {"narration without waiting", false, false, true, true, false},
      {"both, one waiting", true, true, true, false, true},
      {"closed speech without waiting does not matter", false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    text::DialogueWindow dialogue;
    dialogue.active = c.dialogueActive;
    dialogue.noWait = c.dialogueNoWait;
    text::TextWindow narration;
    narration.active = c.narrationActive;
    narration.noWait = c.narrationNoWait;
    text::TextPage page;
    page.cursorY = 40;
    // The mark starts with a value that is not a speech position, so the row with nothing open
    // also shows that the mark is left alone.
    page.clickMark = {false, 1, 2};
    EXPECT_EQ(text::closeTextBlocks(dialogue, narration, page), c.clickWait);
    EXPECT_FALSE(dialogue.active);
    EXPECT_FALSE(narration.active);
    // The click mark goes to the start of the next narration line, else to
    // its speech position when a speech block closed.
    if (c.narrationActive) {
      EXPECT_FALSE(page.clickMark.speechPosition);
      EXPECT_EQ(page.clickMark.x, 10);
      // The y is 10 + cursorY, here 10 + 40 = 50. Narration takes precedence when both blocks were
      // open.
      EXPECT_EQ(page.clickMark.y, 50);
    } else {
      EXPECT_EQ(page.clickMark.speechPosition, c.dialogueActive);
    }
  }
}

TEST(TextWindows, FrontLayerAndCalledScenarioReset) {
  text::TextWindow narration;
  narration.ownsFrontSurface = true;
  narration.dimBehind = true;
  narration.active = true;
  // Giving up the layer is not closing the block: ownership and dimming go, while the narration
  // stays active.
  text::releaseFrontSurface(narration);
  EXPECT_FALSE(narration.ownsFrontSurface);
  EXPECT_FALSE(narration.dimBehind);
  EXPECT_TRUE(narration.active);

  text::DialogueWindow dialogue;
  dialogue.active = true;
  dialogue.noWait = true;
  text::TextPage page;
  page.linesOnPage = 5;
  page.windowsHidden = true;
  // A called scenario starts with no open speech block and an empty line count. The player's and
  // script's settings, no-wait and hidden windows, carry over.
  text::startCalledScenario(dialogue, page);
  EXPECT_FALSE(dialogue.active);
  EXPECT_TRUE(dialogue.noWait);
  EXPECT_EQ(page.linesOnPage, 0);
  EXPECT_TRUE(page.windowsHidden);
}

}  // namespace
