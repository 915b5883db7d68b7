// Text drawing onto surfaces: cells, colours, clipping, widths and faces.
#include "text/text_renderer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "graphics/pixel_format.h"
#include "graphics/surface.h"

namespace {

using graphics::PixelFormat;
using graphics::Rect;
using graphics::Rgb;
using graphics::Surface;
using text::DrawStyle;
using text::TextRenderer;

// Draws Shift_JIS text onto small in-memory surfaces and checks the pixels and the returned
// advance. Most tests take a patterned surface, keep a copy, draw, and compare the two, so that a
// stray write shows as a difference. The advance serves as the width of the cell rectangle and has
// to agree with measureWidth. Fixture tests share the opening of this family in SetUp and are
// skipped without it, while the face tests at the end make their own renderers, since opening is
// what they check.
constexpr const char* kDefaultFace = "IPAGothic";
constexpr const char* kIpaGothicFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Every pixel a different value, so an unwanted write always shows.
Surface patternedSurface(int width, int height, const PixelFormat& format) {
  Surface surface(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.setPixel(x, y, packColour(format, x * 7 + 1, y * 11 + 2, (x + y) * 13 + 3));
  return surface;
}

// The right and bottom edges are outside: a cell at x 13 with width 16 covers columns 13 to 28.
bool inside(Rect rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

std::string formatName(const PixelFormat& format) { return format.bytesPerPixel == 3 ? "888" : "565"; }

// googletest builds a new fixture for each test, so no glyphs or sizes carry over from one test to
// the next.
class TextRendererTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running, so the bodies can rely on an
  // open face.
  void SetUp() override {
    if (!renderer.openFace(kDefaultFace))
      GTEST_SKIP() << "font family " << kDefaultFace << " not found; install fonts-ipafont-gothic";
  }
  TextRenderer renderer;
};

// One text with its format and cell height. The transparent and the opaque test go through the
// same list, so a new entry is checked both ways.
struct DrawCase {
  std::string label;
  std::string text;  // Shift_JIS
  PixelFormat format;
  int pixelHeight;
};

// The entries mix one-byte and two-byte characters, and surfaces of two and three bytes per pixel.
// "\xB1\xB2" is two half-width katakana of one byte each.
std::vector<DrawCase> drawCases() {
  return {
      {"ascii", "Ag", PixelFormat::rgb565(), 16},
      {"full-width", core::sjis("Ａ漢字"), PixelFormat::rgb565(), 18},
      {"half-width katakana", "\xB1\xB2", PixelFormat::rgb565(), 16},
      {"mixed 24-bit", core::sjis("あy字"), PixelFormat::rgb888(), 24},
      {"small", core::sjis("文字j"), PixelFormat::rgb555(), 10},
  };
}

// Transparent drawing writes the text colour inside the cells and nothing
// anywhere else.
TEST_F(TextRendererTest, TransparentDrawingWritesOnlyTextColourInsideTheCells) {
  for (const DrawCase& testCase : drawCases()) {
    SCOPED_TRACE(testCase.label + " " + formatName(testCase.format));
    Surface surface = patternedSurface(120, 60, testCase.format);
    const Surface before = surface;
    DrawStyle style;
    style.colour = {200, 40, 90};
    style.pixelHeight = testCase.pixelHeight;
    const int advance = renderer.drawText(surface, 13, 9, testCase.text, style);
    ASSERT_GT(advance, 0);
    // The cell begins at the drawing position, is as wide as the returned advance and as high as
    // pixelHeight. An advance that is too short would make correct ink count as a stray write.
    const Rect cell{13, 9, advance, testCase.pixelHeight};
    const std::uint32_t ink = packColour(testCase.format, style.colour);
    int inked = 0;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        // Unchanged pixels are passed over, so the checks below see only what the drawing wrote.
        if (surface.pixel(x, y) == before.pixel(x, y)) continue;
        ASSERT_TRUE(inside(cell, x, y)) << "write outside the cell at " << x << "," << y;
        // Exact equality also rules out smoothed edges, whose blended colours would differ from
        // the ink.
        ASSERT_EQ(surface.pixel(x, y), ink) << "not the text colour at " << x << "," << y;
        ++inked;
      }
    }
    // Without this count a renderer that draws nothing would pass.
    EXPECT_GT(inked, 0) << "no glyph pixel was drawn";
  }
}

// Opaque drawing paints the whole cell rectangle in exactly two colours.
TEST_F(TextRendererTest, OpaqueDrawingFillsTheCellWithBackgroundAndTextColourOnly) {
  for (const DrawCase& testCase : drawCases()) {
    SCOPED_TRACE(testCase.label + " " + formatName(testCase.format));
    Surface surface = patternedSurface(120, 60, testCase.format);
    const Surface before = surface;
    DrawStyle style;
    style.colour = {0, 0, 0};
    style.opaqueBackground = true;
    style.background = {255, 255, 255};
    style.pixelHeight = testCase.pixelHeight;
    const int advance = renderer.drawText(surface, 4, 20, testCase.text, style);
    ASSERT_GT(advance, 0);
    const Rect cell{4, 20, advance, testCase.pixelHeight};
    const std::uint32_t ink = packColour(testCase.format, style.colour);
    const std::uint32_t paper = packColour(testCase.format, style.background);
    std::set<std::uint32_t> cellColours;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        if (inside(cell, x, y)) {
          cellColours.insert(surface.pixel(x, y));
        } else {
          ASSERT_EQ(surface.pixel(x, y), before.pixel(x, y)) << "write outside the cell at " << x << "," << y;
        }
      }
    }
    // The sets must be equal, so both colours have to occur. A pattern pixel left unpainted or a
    // blended edge would add a further value and fail.
    EXPECT_EQ(cellColours, (std::set<std::uint32_t>{ink, paper}));
  }
}

// Drawing that crosses an edge shows exactly the matching window of the same
// text drawn whole on a larger surface, and never writes outside (ASan
// checks the latter in the sanitizer build).
TEST_F(TextRendererTest, ClippedDrawingMatchesTheVisiblePartOfAnUnclippedOne) {
  const int width = 24;
  const int height = 14;
  const std::string textToDraw = core::sjis("Ａあg字");
  struct Position {
    int x;
    int y;
  };
  // The positions cut the text at the left, top, right and bottom edges and at corners. At (3,
  // -15) only the last of the 16 cell rows is visible. At (-30, 2) the first 30 columns are cut
  // off, so drawing begins inside a later character.
  const Position positions[] = {{-5, -5}, {-30, 2}, {width - 3, height - 4}, {3, -15}, {-7, 9}, {20, -3}};
  DrawStyle style;
  style.colour = {10, 200, 30};
  style.opaqueBackground = true;
  style.background = {250, 250, 0};
  style.pixelHeight = 16;
  // 100 pixels on each side hold the whole text for every position: the lowest start is -30 + 100
  // = 70 across and -15 + 100 = 85 down, and the text still ends before the far edges.
  const int margin = 100;
  for (const Position& position : positions) {
    SCOPED_TRACE(std::to_string(position.x) + "," + std::to_string(position.y));
    Surface small(width, height, PixelFormat::rgb565());
    Surface large(width + 2 * margin, height + 2 * margin, PixelFormat::rgb565());
    const int smallAdvance = renderer.drawText(small, position.x, position.y, textToDraw, style);
    const int largeAdvance = renderer.drawText(large, position.x + margin, position.y + margin, textToDraw, style);
    // Clipping must not shorten the advance, which describes the text and not its visible part.
    EXPECT_EQ(smallAdvance, largeAdvance);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(small.pixel(x, y), large.pixel(x + margin, y + margin)) << "at " << x << "," << y;
  }
}

TEST_F(TextRendererTest, DrawingFarOutsideOrOnAnEmptySurfaceIsHarmless) {
  DrawStyle style;
  style.opaqueBackground = true;
  Surface surface = patternedSurface(16, 16, PixelFormat::rgb565());
  const Surface before = surface;
  const std::string textToDraw = core::sjis("文字");
  // The measured width is the expected result for every call below, since the advance does not
  // depend on where the text lands.
  const int expected = renderer.measureWidth(textToDraw, style.pixelHeight);
  EXPECT_EQ(renderer.drawText(surface, INT_MIN + 5, 0, textToDraw, style), expected);
  // Starting 5 below INT_MAX, adding the width or height of a cell would overflow an int, so the
  // clipping has to avoid such sums. INT_MIN + 5 tries the other end.
  EXPECT_EQ(renderer.drawText(surface, INT_MAX - 5, INT_MAX - 5, textToDraw, style), expected);
  EXPECT_EQ(renderer.drawText(surface, 0, -1000, textToDraw, style), expected);
  // The comparison covers pitch times 16 rows, so it includes any padding bytes at the row ends.
  EXPECT_EQ(0, std::memcmp(surface.data(), before.data(), static_cast<std::size_t>(surface.pitch() * 16)));
  // A default-made surface has nothing to draw on, yet the full advance is still returned.
  Surface empty;
  EXPECT_EQ(renderer.drawText(empty, 0, 0, textToDraw, style), expected);
}

// The drawn advance is the measured width; control bytes take no room.
TEST_F(TextRendererTest, MeasuredWidthIsTheDrawnAdvance) {
  // "\xB1\xDF" is two half-width characters of one byte each, and "a\tb\r\n" mixes letters with
  // control bytes. The empty string has to give 0 both ways.
  const std::string cases[] = {"A", core::sjis("Ａ"), core::sjis("テキスト表示"), "\xB1\xDF", "a\tb\r\n", ""};
  for (const std::string& textToDraw : cases) {
    for (int pixelHeight : {12, 16, 22}) {
      SCOPED_TRACE(core::shiftJisToUtf8(textToDraw) + " at " + std::to_string(pixelHeight));
      Surface surface(200, 40, PixelFormat::rgb565());
      DrawStyle style;
      style.pixelHeight = pixelHeight;
      EXPECT_EQ(renderer.drawText(surface, 0, 0, textToDraw, style), renderer.measureWidth(textToDraw, pixelHeight));
    }
  }
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, "\x1FB" would be read as a single escape.
  EXPECT_EQ(renderer.measureWidth("A\x01\x1F"
                                  "B",
                                  16),
            renderer.measureWidth("AB", 16));
  EXPECT_EQ(renderer.measureWidth("", 16), 0);
}

TEST_F(TextRendererTest, ControlBytesDrawNothing) {
  Surface surface = patternedSurface(40, 20, PixelFormat::rgb565());
  const Surface before = surface;
  DrawStyle style;
  // With an opaque background even an empty cell would paint over the pattern, so unchanged bytes
  // show that no cell was made at all.
  style.opaqueBackground = true;
  EXPECT_EQ(renderer.drawText(surface, 2, 2, "\t\r\n\x01", style), 0);
  EXPECT_EQ(0, std::memcmp(surface.data(), before.data(), static_cast<std::size_t>(surface.pitch() * 20)));
}

TEST_F(TextRendererTest, CellHeightsOutOfRangeDrawNothing) {
  // Zero, a negative height and 1025, which is above the accepted range. Each must return 0 and
  // leave the surface as it was, even with the opaque background on.
  for (int pixelHeight : {0, -16, 1025}) {
    SCOPED_TRACE(pixelHeight);
    Surface surface = patternedSurface(40, 20, PixelFormat::rgb565());
    const Surface before = surface;
    DrawStyle style;
    style.opaqueBackground = true;
    style.pixelHeight = pixelHeight;
    EXPECT_EQ(renderer.drawText(surface, 2, 2, core::sjis("Ａ"), style), 0);
    EXPECT_EQ(0, std::memcmp(surface.data(), before.data(), static_cast<std::size_t>(surface.pitch() * 20)));
  }
}

// The size rule: in IPAGothic the cell height is the em, so full-width
// characters are as wide as the cell is high and half-width ones half that.
TEST_F(TextRendererTest, FullWidthCharactersAreCellWideAndHalfWidthOnesHalf) {
  // The heights are all even, so half a cell is a whole number: at 18 a full-width character takes
  // 18 columns and "A" takes 9.
  for (int pixelHeight : {12, 16, 18, 24, 32}) {
    SCOPED_TRACE(pixelHeight);
    EXPECT_EQ(renderer.measureWidth(core::sjis("Ａ"), pixelHeight), pixelHeight);
    EXPECT_EQ(renderer.measureWidth(core::sjis("漢"), pixelHeight), pixelHeight);
    EXPECT_EQ(renderer.measureWidth("A", pixelHeight), pixelHeight / 2);
    EXPECT_EQ(renderer.measureWidth("\xB1", pixelHeight), pixelHeight / 2);
  }
}

// Rows from the first to the last that hold ink of `textToDraw` drawn at
// (0, 0) of a surface exactly one cell high.
struct InkRows {
  // -1 in both fields means that no ink was found.
  int top = -1;
  int bottom = -1;
};
InkRows inkRows(TextRenderer& renderer, const std::string& textToDraw, int pixelHeight) {
  DrawStyle style;
  style.colour = {255, 255, 255};
  style.pixelHeight = pixelHeight;
  // The surface is one cell high, so row numbers are positions within the cell. Four cells of
  // width leave ample room for the single characters measured here.
  Surface surface(4 * pixelHeight, pixelHeight, PixelFormat::rgb565());
  renderer.drawText(surface, 0, 0, textToDraw, style);
  InkRows rows;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      if (surface.pixel(x, y) != 0) {
        // Rows are visited from top to bottom, so the first hit fixes top while bottom is
        // overwritten until the last one.
        if (rows.top < 0) rows.top = y;
        rows.bottom = y;
      }
  return rows;
}

// Glyphs stand on a common baseline placed so that full-width characters
// fill most of the cell and descenders show below it.
TEST_F(TextRendererTest, GlyphsShareABaselineThatLeavesRoomForDescenders) {
  for (int pixelHeight : {12, 16, 24}) {
    SCOPED_TRACE(pixelHeight);
    const InkRows kanji = inkRows(renderer, core::sjis("漢"), pixelHeight);
    const InkRows capital = inkRows(renderer, "H", pixelHeight);
    const InkRows descender = inkRows(renderer, "g", pixelHeight);
    // The extent counts both end rows, hence the + 1. At a cell height of 16 the kanji must span
    // at least 12 rows, at 24 at least 18.
    EXPECT_GE(kanji.bottom - kanji.top + 1, pixelHeight * 3 / 4);
    // "g" reaches below the baseline on which "H" stands, and the next check has "H" start higher
    // than "g". Glyphs aligned by their top or bottom edges would fail one of the two.
    EXPECT_GT(descender.bottom, capital.bottom);
    EXPECT_LT(capital.top, descender.top);
  }
}

// Undefined double-byte codes and a lead byte left at the end still give a
// sane result: the width agrees with drawing and ink stays in the cell.
TEST_F(TextRendererTest, UndefinedShiftJisCodesAreDrawnSafely) {
  // "A\x82" ends in a lead byte without its second byte. 0x80 and 0xFD to 0xFF are neither lead
  // bytes nor half-width katakana in Shift_JIS.
  const std::string cases[] = {"\x85\x40", "\xEB\xFC", "A\x82", "\x80", "\xFD\xFE\xFF"};
  for (const std::string& textToDraw : cases) {
    // PrintToString writes the bytes as escapes, since they are not valid text for a trace
    // message.
    SCOPED_TRACE(testing::PrintToString(textToDraw));
    Surface surface = patternedSurface(80, 30, PixelFormat::rgb565());
    const Surface before = surface;
    DrawStyle style;
    style.colour = {255, 0, 0};
    const int advance = renderer.drawText(surface, 5, 5, textToDraw, style);
    // Measuring and drawing must split the bytes into the same characters, or text placed by its
    // measured width would drift.
    EXPECT_EQ(advance, renderer.measureWidth(textToDraw, style.pixelHeight));
    const Rect cell{5, 5, advance, style.pixelHeight};
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.pixel(x, y) != before.pixel(x, y)) { ASSERT_TRUE(inside(cell, x, y)) << x << "," << y; }
  }
}

// More distinct characters than the glyph cache holds, in one call: the
// cache is emptied while drawing, and the result must not change.
TEST_F(TextRendererTest, TextLongerThanTheGlyphCacheDrawsLikeShortPieces) {
  std::string many;
  // 24 lead bytes times 188 trail bytes give 4512 different codes. 0x7F is left out because it is
  // not a valid trail byte.
  for (int lead = 0x88; lead <= 0x9F; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (trail != 0x7F) many += {static_cast<char>(lead), static_cast<char>(trail)};
  DrawStyle style;
  style.pixelHeight = 12;
  // Only the beginning of the text fits into 64 columns; the rest lies past the right edge but
  // still counts in the advance.
  Surface surface(64, 12, PixelFormat::rgb565());
  const int advance = renderer.drawText(surface, 0, 0, many, style);
  EXPECT_EQ(advance, renderer.measureWidth(many, style.pixelHeight));

  // The first characters drawn alone by a fresh renderer look the same.
  TextRenderer fresh;
  ASSERT_TRUE(fresh.openFace(kDefaultFace));
  Surface expected(64, 12, PixelFormat::rgb565());
  // 20 bytes are ten whole two-byte codes. An odd length would leave a lead byte alone at the end.
  fresh.drawText(expected, 0, 0, many.substr(0, 20), style);
  EXPECT_EQ(0, std::memcmp(surface.data(), expected.data(), static_cast<std::size_t>(surface.pitch() * 12)));
}

TEST_F(TextRendererTest, RepeatedDrawingGivesTheSamePixels) {
  DrawStyle style;
  style.pixelHeight = 20;
  Surface first(100, 20, PixelFormat::rgb565());
  Surface second(100, 20, PixelFormat::rgb565());
  const std::string textToDraw = core::sjis("同じ文字同じ");
  renderer.drawText(first, 0, 0, textToDraw, style);
  // Measuring other text at another size between the two drawings must leave no trace: the second
  // drawing has to go back from 14 to 20 pixels.
  renderer.measureWidth(core::sjis("別の文字"), 14);
  renderer.drawText(second, 0, 0, textToDraw, style);
  EXPECT_EQ(0, std::memcmp(first.data(), second.data(), static_cast<std::size_t>(first.pitch() * 20)));
}

// This does not use the fixture, whose SetUp would open a face. The suite has its own name because
// googletest does not allow TEST and TEST_F in one suite.
TEST(TextRendererFaceTest, WithoutAFaceNothingIsDrawnAndWidthsAreZero) {
  TextRenderer renderer;
  EXPECT_FALSE(renderer.hasFace());
  Surface surface = patternedSurface(40, 20, PixelFormat::rgb565());
  const Surface before = surface;
  DrawStyle style;
  style.opaqueBackground = true;
  EXPECT_EQ(renderer.drawText(surface, 0, 0, "Text", style), 0);
  EXPECT_EQ(renderer.measureWidth("Text", 16), 0);
  EXPECT_EQ(0, std::memcmp(surface.data(), before.data(), static_cast<std::size_t>(surface.pitch() * 20)));
}

// fontconfig always offers some font; only the requested family counts.
TEST(TextRendererFaceTest, OpensOnlyTheRequestedFamilyOrAnExistingFile) {
  TextRenderer probe;
  if (!probe.openFace(kDefaultFace)) GTEST_SKIP() << "font family " << kDefaultFace << " not found";
  struct FaceCase {
    std::string request;
    bool opens;
  };
  // Letter case is ignored, but one extra letter is enough to fail, so a near match does not
  // count. "/" exists but is a folder, not a font file.
  std::vector<FaceCase> cases = {
      {"IPAGothic", true},   {"ipagothic", true},
      {"IPAGothicX", false}, {"No Such Family 1234", false},
      {"", false},           {"/nonexistent/folder/font.ttf", false},
      {"/", false},
  };
  // The family may be installed under another path, so the file case is added only where this path
  // exists.
  if (std::filesystem::exists(kIpaGothicFile)) cases.push_back({kIpaGothicFile, true});
  for (const FaceCase& faceCase : cases) {
    SCOPED_TRACE(faceCase.request);
    TextRenderer renderer;
    EXPECT_EQ(renderer.openFace(faceCase.request), faceCase.opens);
    EXPECT_EQ(renderer.hasFace(), faceCase.opens);
    // A positive width shows that the opened face can be used, and a zero width that a failed open
    // left none behind.
    EXPECT_EQ(renderer.measureWidth("A", 16) > 0, faceCase.opens);
  }
}

TEST(TextRendererFaceTest, AFailedOpenDropsThePreviousFace) {
  TextRenderer renderer;
  if (!renderer.openFace(kDefaultFace)) GTEST_SKIP() << "font family " << kDefaultFace << " not found";
  // A failed open does not keep the old face as a fallback. A caller that wants to go on drawing
  // has to open a face again.
  EXPECT_FALSE(renderer.openFace("No Such Family 1234"));
  EXPECT_FALSE(renderer.hasFace());
  EXPECT_EQ(renderer.measureWidth("A", 16), 0);
}

}  // namespace
