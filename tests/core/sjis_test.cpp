// Shift_JIS stepping and the two searches.
#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/sjis.h"

namespace {

using core::sjis;

struct SearchCase {
  const char* name;
  std::string text;
  std::string key;
  std::optional<std::size_t> first;
  std::optional<std::size_t> last;
};

TEST(ShiftJisSearch, FindsOnlyAtCharacterStarts) {
  // "表" is 0x95 0x5C: its trail byte is the "\" byte and must never match.
  const SearchCase cases[] = {
      {"ascii", "abcabc", "bc", 1, 4},
      {"key at the very end", "abc", "c", 2, 2},
      {"key longer than text", "ab", "abc", std::nullopt, std::nullopt},
      {"empty key matches at 0", "ab", "", 0, 2},
      {"trail byte 0x5C is no backslash", sjis("表"), "\\", std::nullopt, std::nullopt},
      {"backslash after a double-byte character", sjis("表\\"), "\\", 2, 2},
      {"path separators", sjis("絵\\表\\a.bmp"), "\\", 2, 5},
      {"double-byte key", sjis("＃選択位置＃選択"), sjis("＃選択"), 0, 10},
      {"no match across a character boundary", sjis("アイ"), "\x41\x83", std::nullopt, std::nullopt},
      {"half-width katakana are single bytes", sjis("ｱｲ") + "\x81\x94", "\x81\x94", 2, 2},
      {"lead byte at the end is one character", std::string("a\x81"), "\x81", 1, 1},
  };
  for (const SearchCase& c : cases) {
    EXPECT_EQ(core::findText(c.text, c.key), c.first) << c.name;
    EXPECT_EQ(core::findLastText(c.text, c.key), c.last) << c.name;
  }
}

TEST(ShiftJisSearch, BeginsWithAndPlainContainsAreByteTests) {
  EXPECT_TRUE(core::beginsWith(sjis("＃セリフ位置"), sjis("＃セリフ")));
  EXPECT_FALSE(core::beginsWith(sjis("＃セリ"), sjis("＃セリフ")));
  // The plain contains test finds a trail byte that findText would not.
  EXPECT_TRUE(core::containsBytes(sjis("表"), "\\"));
}

TEST(ShiftJisStepping, CharacterLengths) {
  const std::string text = sjis("a表ｱ") + "\x81";
  EXPECT_EQ(core::characterLength(text, 0), 1u);
  EXPECT_EQ(core::characterLength(text, 1), 2u);
  EXPECT_EQ(core::characterLength(text, 3), 1u);
  EXPECT_EQ(core::characterLength(text, 4), 1u);  // a lead byte without its trail
  EXPECT_EQ(core::characterLength(text, 5), 1u);  // past the end still advances
}

}  // namespace
