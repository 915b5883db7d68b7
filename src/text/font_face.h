// One opened font face: the only place that talks to FreeType and the font
// configuration, with a cache of 1-bit glyph bitmaps per code point and cell
// height.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/display.h"

namespace text {

// A rendered glyph, already reduced to "ink or not" per pixel, and cut to
// the part that can show: the rows of its cell and the columns within
// FontFace::glyphReach of the pen.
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

// The faces of a font file's bytes, at most `maxFaces` of them, and how
// many the file lists.
struct FontFileFaces {
  std::vector<FontFileFace> faces;
  long listedFaces = 0;
};

// Nothing when FreeType cannot read the bytes as a font.
std::optional<FontFileFaces> readFontFaces(const std::string& bytes, int maxFaces);

// Equality ignoring the case of ASCII letters.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

class FontFace;

// Faces whose glyph caches are held to FontFace::kMaxCachedInkBytes
// together: a game may name hundreds of faces, which must not multiply the
// limit.
class GlyphCacheGroup {
 public:
  std::size_t inkBytes() const { return inkBytes_; }

 private:
  friend class FontFace;
  std::vector<FontFace*> faces_;
  std::size_t inkBytes_ = 0;
};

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
  // The furthest a glyph's ink or advance reaches from its pen: the width of
  // the screen (the widest surface text is drawn onto), or two cells for
  // cells so large that real glyphs reach further.
  static constexpr int glyphReach(int pixelHeight) { return std::max(graphics::kScreenWidth, 2 * pixelHeight); }
  // The glyph cache is emptied when it would hold more bitmap bytes than
  // this: thousands of glyphs of text sizes, eight of the largest.
  static constexpr std::size_t kMaxCachedInkBytes = 32 * 1024 * 1024;

  CellMetrics cellMetrics(int pixelHeight) const;

  // The glyph of `codePoint` in a cell `pixelHeight` high. A glyph that
  // cannot be loaded is empty with advance 0. The reference stays valid
  // until the next call of glyph() on this face or one of its group.
  const GlyphBitmap& glyph(char32_t codePoint, int pixelHeight);
  // Bytes of bitmaps held by the glyph cache.
  std::size_t cachedInkBytes() const { return cachedInkBytes_; }
  // From now on the cache counts towards the group's limit, and all the
  // group's caches are emptied together when their sum reaches it.
  void joinCacheGroup(std::shared_ptr<GlyphCacheGroup> group);
  // A glyph could not be given memory: it drew nothing, and the face is not
  // offered for new fonts.
  bool failed() const { return failed_; }

 private:
  struct Handles;
  explicit FontFace(std::unique_ptr<Handles> handles);

  bool selectSize(int pixelHeight);
  GlyphBitmap renderGlyph(char32_t codePoint, int pixelHeight);
  void clearGlyphCache();

  std::unique_ptr<Handles> handles_;
  // Font units of the cell (ascender plus descender) and of its upper part.
  int cellUnits_ = 0;
  int ascentUnits_ = 0;
  int unitsPerEm_ = 0;
  int selectedPixelHeight_ = 0;
  std::unordered_map<std::uint64_t, GlyphBitmap> glyphCache_;
  std::size_t cachedInkBytes_ = 0;
  std::shared_ptr<GlyphCacheGroup> cacheGroup_;
  bool failed_ = false;
  GlyphBitmap emptyGlyph_;
};

}  // namespace text
