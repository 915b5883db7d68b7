// One opened font face: the only place that talks to FreeType and fontconfig,
// with a cache of 1-bit glyph bitmaps per code point and cell height.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace text {

// A rendered glyph, already reduced to "ink or not" per pixel.
struct GlyphBitmap {
  // Offset of the bitmap's top-left pixel from the pen position on the
  // baseline (top grows upwards, as in FreeType).
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  // Pen movement in whole pixels.
  int advance = 0;
  // width * rows bytes, row by row; 1 where the glyph has ink.
  std::vector<std::uint8_t> ink;
};

// Vertical layout of a cell of a given height.
struct CellMetrics {
  int ascent = 0;
  int descent = 0;
};

// Where a face is stored: a font file, or the bytes of one read earlier
// (then `file` only names it), and the face's index inside it.
struct FontLocation {
  std::string file;
  int index = 0;
  std::shared_ptr<const std::string> bytes;
};

// One face of a font file with the family names its name table stores, in
// UTF-8 (every language the file holds, Japanese names included).
struct FontFileFace {
  int index = 0;
  std::vector<std::string> familyNames;
};

// fontconfig's face for a family name (UTF-8), accepted only when one of its
// family names equals the request, ignoring ASCII case.
std::optional<FontLocation> findFontFamily(const std::string& family);

// The faces of a font file's bytes; nothing when FreeType cannot read them
// as a font.
std::optional<std::vector<FontFileFace>> readFontFaces(const std::string& bytes);

// Equality ignoring the case of ASCII letters.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

class FontFace {
 public:
  // Opens a font file when `familyOrPath` names an existing file; otherwise
  // asks fontconfig for that family (UTF-8) and accepts the match only when
  // one of its family names equals the request, ignoring ASCII case.
  // Nothing when neither works.
  static std::unique_ptr<FontFace> open(const std::string& familyOrPath);
  static std::unique_ptr<FontFace> open(const FontLocation& location);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Cell heights outside 1..kMaxPixelHeight draw nothing.
  static constexpr int kMaxPixelHeight = 1024;

  CellMetrics cellMetrics(int pixelHeight) const;

  // The glyph of `codePoint` in a cell `pixelHeight` high. A glyph that
  // cannot be loaded is empty with advance 0. The reference stays valid
  // until the next call of glyph().
  const GlyphBitmap& glyph(char32_t codePoint, int pixelHeight);

 private:
  struct Handles;
  explicit FontFace(std::unique_ptr<Handles> handles);

  bool selectSize(int pixelHeight);
  GlyphBitmap renderGlyph(char32_t codePoint, int pixelHeight);

  std::unique_ptr<Handles> handles_;
  // Font units of the cell (ascender plus descender) and of its upper part.
  int cellUnits_ = 0;
  int ascentUnits_ = 0;
  int unitsPerEm_ = 0;
  int selectedPixelHeight_ = 0;
  std::unordered_map<std::uint64_t, GlyphBitmap> glyphCache_;
  GlyphBitmap emptyGlyph_;
};

}  // namespace text
