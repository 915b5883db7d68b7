// Code page 932 conversion, including the Windows-specific mappings.
#include <gtest/gtest.h>

#include "core/cp932.h"

namespace {

// Each row is checked in both directions, so it must be a pair that converts back to the same
// bytes. A second code for an already listed character would fail on the way back.
struct MappingCase {
  const char* name;
  std::string shiftJis;
  std::u32string unicode;
};

TEST(Cp932, DecodesTheWindowsVariant) {
  const MappingCase cases[] = {
      {"ascii keeps backslash and tilde", "\\~", U"\\~"},
      {"wave dash is the full-width tilde", "\x81\x60", U"\uFF5E"},
      {"minus is the full-width hyphen-minus", "\x81\x7C", U"\uFF0D"},
      {"full-width number sign", "\x81\x94", U"\uFF03"},
      {"NEC circled one", "\x87\x40", U"\u2460"},
      {"IBM extension", "\xFA\x40", U"\u2170"},
      {"half-width katakana", "\xB1", U"\uFF71"},
      {"kanji", "\x88\x9F", U"\u4E9C"},
  };
  for (const MappingCase& c : cases) {
    EXPECT_EQ(core::shiftJisToCodePoints(c.shiftJis), c.unicode) << c.name;
    std::string utf8;
    // The UTF-8 for the way back is built from the expected code points, not from the decoder's
    // result, so a decoding mistake does not spill into the encoding check.
    for (char32_t point : c.unicode) core::appendUtf8(utf8, point);
    EXPECT_EQ(core::utf8ToShiftJis(utf8), c.shiftJis) << c.name;
  }
}

TEST(Cp932, BadInputNeverFails) {
  // Undefined double-byte code, lone lead byte, byte 0x80.
  EXPECT_EQ(core::shiftJisToCodePoints("\x85\x40"), U"\uFFFD");
  EXPECT_EQ(core::shiftJisToCodePoints("a\x81"), U"a\uFFFD");
  EXPECT_EQ(core::shiftJisToCodePoints("\x80"), U"\uFFFD");
  // Characters without a Shift_JIS spelling and broken UTF-8 become "?".
  EXPECT_EQ(core::utf8ToShiftJis("\xF0\x9F\x98\x80"), "?");
  // The two bytes left of a three-byte sequence are replaced one by one, hence two question marks
  // after the "a".
  EXPECT_EQ(core::utf8ToShiftJis("a\xE3\x81"), "a??");
}

TEST(Cp932, RoundTripsTheProgramsOwnTexts) {
  const std::string text = "シナリオ上のミスです。「＃＃＃＃」が 1 個 足りません ｾﾘﾌ";
  EXPECT_EQ(core::shiftJisToUtf8(core::sjis(text)), text);
}

}  // namespace
