// The choice menu as a kernel: the state of the open choice, the layout of
// 1 to 27 options in one, two or three columns, the hit test, the highlight
// bar and the keys. It knows no surfaces and no engine.
#pragma once

#include <array>
#include <cstdint>

#include "core/text_slot.h"
#include "graphics/surface.h"

namespace script {

inline constexpr int kMaxChoiceOptions = 27;
// Up to this many options stand in one column sized to the widest text.
inline constexpr int kSingleColumnOptions = 9;
inline constexpr int kMaxChoiceMargin = 40;

// One coloured area of a back-screen choice: the colour's name, the
// highlight picture and the sound of hovering (Shift_JIS, empty for none).
struct BackScreenArea {
  core::TextSlot<256> colourName;
  core::TextSlot<256> pictureName;
  core::TextSlot<256> soundName;
};

struct ChoiceMenu {
  int x = 100;
  int y = 200;
  int width = 400;
  int height = 100;
  // Frame thickness and inner margin.
  int margin = 3;
  int rowHeight = 20;
  int columnWidth = 160;
  int columnGap = 5;
  int rowsPerColumn = 9;
  int optionCount = 0;
  // Highlighted option, 1-based; 0 for none (a back-screen choice may also
  // hold -1: no area under the mouse).
  int selection = 0;

  // A size given by "＃選択位置".
  bool fixedSize = false;
  int fixedWidth = 0;
  int fixedHeight = 0;
  // The choice takes the speech window's place.
  bool inSpeechWindow = false;
  // "＃選択枠" loaded a frame picture.
  bool framePicture = false;
  core::TextSlot<256> faceName;
  // Widest option text of the last choice of up to nine options.
  int maxTextWidth = 0;

  bool timeLimitArmed = false;
  int timeLimit = 0;
  std::uint32_t timeLimitStart = 0;

  // The options as drawn (Shift_JIS, after variable substitution).
  std::array<core::TextSlot<256>, kMaxChoiceOptions> optionTexts{};
  std::array<BackScreenArea, kMaxChoiceOptions> areas{};

  ChoiceMenu();
};

// Column and row (both 0-based) of option `option` (1-based).
struct OptionPlace {
  int column = 0;
  int row = 0;
};

// Sets optionCount and, for ten or more options, rowsPerColumn.
void layOutOptions(ChoiceMenu& menu, int optionCount);
OptionPlace optionPlace(const ChoiceMenu& menu, int option);
// Top-left of an option's text inside the choice window.
int optionTextX(const ChoiceMenu& menu, int option);
int optionTextY(const ChoiceMenu& menu, int option);
// width and height from the layout (and maxTextWidth for one column).
void sizeWindow(ChoiceMenu& menu);

// The option under the point (client coordinates), or 0.
int choiceHitTest(const ChoiceMenu& menu, int px, int py);

// The window rectangle as drawn: clipped to the screen, or the fixed size.
graphics::Rect drawnWindowRect(const ChoiceMenu& menu);
// The highlight bar of the selected option in screen coordinates; empty
// when nothing is highlighted.
graphics::Rect highlightBarRect(const ChoiceMenu& menu);

void moveSelectionUp(ChoiceMenu& menu);
void moveSelectionDown(ChoiceMenu& menu);

}  // namespace script
