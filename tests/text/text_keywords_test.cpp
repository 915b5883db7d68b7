// Colour, brightness and size keywords, typed-text stepping and face names.
#include "text/text_keywords.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp932.h"
#include "text/face_names.h"

namespace {

using graphics::Rgb;

std::string rgbText(Rgb colour) {
  return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
}

TEST(TextColourTable, FirstRowThenFirstModifier) {
  const struct {
    const char* line;
    Rgb colour;
  } cases[] = {
      {"＃セリフ", {247, 247, 247}},
      // A name holding a colour keyword picks that colour.
      {"＃セリフ　青木", {0, 0, 255}},
      {"＃文字赤紫", {255, 0, 128}},
      {"＃文字赤", {255, 0, 0}},
      {"＃文字オレンジ赤", {255, 128, 0}},
      {"＃文字グレー", {128, 128, 128}},
      {"＃文字灰色", {128, 128, 128}},
      {"＃文字ブルー", {0, 0, 255}},
      {"＃セリフ明", {251, 251, 251}},
      {"＃文字黄かなり暗", {63, 63, 0}},
      {"＃文字赤やや明", {255, 64, 64}},
      {"＃文字青ライト", {128, 128, 255}},
      {"＃文字黒かなり明", {192, 192, 192}},
      {"＃文字シアンやや暗", {0, 191, 191}},
      {"＃文字暗", {123, 123, 123}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(rgbText(text::colourOfLine(core::sjis(c.line))), rgbText(c.colour));
  }
}

TEST(TextColourTable, KeywordsMatchAtAnyByteOffset) {
  // "緑" is 0x97 0xCE. Behind the lead byte 0x88 the bytes 0x97 0xCE are the
  // second byte of one character and the first of the next: a plain byte
  // search still finds green there.
  const std::string line = core::sjis("＃文字") + "\x88\x97\xCE";
  EXPECT_EQ(rgbText(text::colourOfLine(line)), "0,255,0");
}

TEST(TextSizeKeywords, FirstKeywordAtACharacterBoundary) {
  const struct {
    const char* line;
    int size;
  } cases[] = {
      {"＃文字", 18},       {"＃文字極大", 80},     {"＃文字特大", 80},         {"＃文字極小", 8},
      {"＃文字やや大", 23}, {"＃文字やや小", 14},   {"＃文字大", 38},           {"＃文字小", 11},
      {"＃文字小大", 38},   {"＃セリフ　大山", 38}, {"＃文字赤やや大きく", 23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(text::sizeOfLine(core::sjis(c.line)), c.size);
  }
  // "大" is 0x91 0xE5; behind a lead byte its bytes are no character.
  EXPECT_EQ(text::sizeOfLine(core::sjis("＃文字") + "\x88\x91\xE5"), 18);
}

TEST(TakeCharacters, StepsOverWholeCharacters) {
  const std::string text = "a" + core::sjis("漢字") + "b";
  const struct {
    int count;
    std::string prefix;
    int rest;
  } cases[] = {
      {0, "", 4}, {1, "a", 3}, {2, "a" + core::sjis("漢"), 2}, {4, text, 0}, {6, text, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const text::TakenCharacters taken = text::takeCharacters(text, c.count);
    EXPECT_EQ(taken.prefix, c.prefix);
    EXPECT_EQ(taken.rest, c.rest);
  }
  // A lead byte with nothing after it ends the text without that byte.
  const text::TakenCharacters cut = text::takeCharacters("ab\x88", 5);
  EXPECT_EQ(cut.prefix, "ab");
  EXPECT_EQ(cut.rest, -3);
}

TEST(FaceNames, KeywordsAtTheStartWithFixedPitchAnywhere) {
  const struct {
    const char* line;
    const char* face;
  } cases[] = {
      {"ゴシック", "ＭＳ Ｐゴシック"},  {"ゴシック固定", "ＭＳ ゴシック"}, {"明朝", "ＭＳ Ｐ明朝"},
      {"明朝 固定ピッチ", "ＭＳ 明朝"}, {"固定明朝", "固定明朝"},          {"HG行書体", "HG行書体"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(core::shiftJisToUtf8(text::resolveFaceName(core::sjis(c.line))), c.face);
  }
  EXPECT_EQ(text::standardFaceFamily(core::sjis("ＭＳ Ｐゴシック")), "IPAPGothic");
  EXPECT_EQ(text::standardFaceFamily(core::sjis("ＭＳ 明朝")), "IPAMincho");
  EXPECT_EQ(text::standardFaceFamily(core::sjis("HG行書体")), "");
}

}  // namespace
