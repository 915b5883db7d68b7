// The keywords that choose the colour and size of text, found anywhere in a
// line, and the character stepping of typed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "graphics/pixel_format.h"

namespace text {

inline constexpr graphics::Rgb kDefaultTextColour{247, 247, 247};
inline constexpr int kDefaultTextSize = 18;

// TextColourTable: the first colour row one of whose keywords occurs in the
// line, then the first brightness modifier. Both are plain byte searches at
// any offset, so a match may begin on the second byte of a character.
graphics::Rgb colourOfLine(std::string_view line);

// The first size keyword found at a character boundary; 18 when none.
int sizeOfLine(std::string_view line);

// Whether `key` (Shift_JIS) occurs at a character boundary of the line.
bool containsAtCharacter(std::string_view line, std::string_view key);
// The same for a keyword written in UTF-8.
bool containsWord(std::string_view line, const char* utf8Key);

// The back of a window as a command line sets it: "オフ" switches it off;
// "白" makes it white, else "黒" black, else it stays as it was; the level is
// "純" 0 (solid), else "薄い" 3, else "濃い" 1, else 2. All are found at
// character boundaries.
struct BackOptions {
  bool on = true;
  std::optional<bool> white;
  int level = 2;
};
BackOptions backOptionsOfLine(std::string_view line);

struct TakenCharacters {
  std::string prefix;
  // Characters of the text minus the number taken; 0 or below when the whole
  // text was copied.
  int rest = 0;
};

// The first `count` characters of a Shift_JIS text. A lead byte at the very
// end of the text ends it without that byte.
TakenCharacters takeCharacters(std::string_view text, int count);

}  // namespace text
