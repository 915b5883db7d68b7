// FreeType adapter: face lookup (through the platform's font configuration), sizing and 1-bit glyph loading.
#include "text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "core/cp932.h"
#include "platform/font_lookup.h"

namespace text {
namespace {

// Plenty for a screen of Japanese text at a few sizes; clearing everything
// at the limit keeps the memory bounded without bookkeeping per entry.
constexpr std::size_t kMaxCachedGlyphs = 4096;

bool isExistingFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

int roundedRatio(long long value, long long numerator, long long denominator) {
  return static_cast<int>((value * numerator * 2 + denominator) / (denominator * 2));
}

// UTF-16 big-endian name bytes, surrogate pairs joined.
std::string utf16BigEndianToUtf8(const FT_Byte* bytes, FT_UInt length) {
  std::string out;
  for (FT_UInt i = 0; i + 1 < length; i += 2) {
    char32_t unit = static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
      const char32_t low = static_cast<char32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    core::appendUtf8(out, unit);
  }
  return out;
}

// A family name record of the name table in UTF-8; empty for encodings that
// are not read here.
std::string familyNameText(const FT_SfntName& name) {
  const bool unicode = name.platform_id == TT_PLATFORM_APPLE_UNICODE ||
                       (name.platform_id == TT_PLATFORM_MICROSOFT &&
                        (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4));
  if (unicode) return utf16BigEndianToUtf8(name.string, name.string_len);
  const bool shiftJis = (name.platform_id == TT_PLATFORM_MICROSOFT && name.encoding_id == TT_MS_ID_SJIS) ||
                        (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_JAPANESE);
  const bool roman = name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN;
  if (!shiftJis && !roman) return {};
  // Old Microsoft Shift_JIS records store each byte in a 16-bit unit; the
  // zero high bytes carry nothing.
  std::string bytes;
  for (FT_UInt i = 0; i < name.string_len; ++i)
    if (name.string[i] != 0) bytes.push_back(static_cast<char>(name.string[i]));
  if (roman) {
    std::string ascii;
    for (char c : bytes)
      if (static_cast<unsigned char>(c) < 0x80) ascii.push_back(c);
    return ascii;
  }
  return core::shiftJisToUtf8(bytes);
}

std::vector<std::string> familyNamesOf(FT_Face face) {
  std::vector<std::string> names;
  // A name table may hold tens of thousands of records.
  std::unordered_set<std::string> seen;
  auto add = [&names, &seen](std::string name) {
    if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
  };
  if (FT_IS_SFNT(face)) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
      FT_SfntName name;
      if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
      if (name.name_id == TT_NAME_ID_FONT_FAMILY || name.name_id == TT_NAME_ID_TYPOGRAPHIC_FAMILY)
        add(familyNameText(name));
    }
  }
  if (face->family_name != nullptr) add(face->family_name);
  return names;
}

// A box of whole pixels, y growing upwards as in FreeType: columns left to
// right - 1, rows bottom to top - 1.
struct PixelBox {
  long left = 0;
  long bottom = 0;
  long right = 0;
  long top = 0;

  PixelBox intersection(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
  }
  bool empty() const { return right <= left || top <= bottom; }
};

struct PixelPoint {
  long x = 0;
  long y = 0;
};

// The pixels of `box` from a mono or grey bitmap whose top-left pixel is at
// `origin`, as the glyph's ink.
void copyInk(const FT_Bitmap& bitmap, PixelPoint origin, const PixelBox& box, GlyphBitmap& glyph) {
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if ((!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) || box.empty()) return;
  glyph.left = static_cast<int>(box.left);
  glyph.top = static_cast<int>(box.top);
  glyph.width = static_cast<int>(box.right - box.left);
  glyph.rows = static_cast<int>(box.top - box.bottom);
  glyph.ink.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
  const long firstColumn = box.left - origin.x;
  for (int y = 0; y < glyph.rows; ++y) {
    const long row = origin.y - box.top + y;
    // A negative pitch means the rows are stored bottom row first.
    const long storedRow = bitmap.pitch >= 0 ? row : static_cast<long>(bitmap.rows) - 1 - row;
    const unsigned char* source = bitmap.buffer + storedRow * std::abs(bitmap.pitch);
    std::uint8_t* target = glyph.ink.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.width);
    for (int x = 0; x < glyph.width; ++x) {
      const long column = firstColumn + x;
      const bool ink = mono ? ((source[column >> 3] >> (7 - (column & 7))) & 1) != 0 : source[column] >= 128;
      target[x] = ink ? 1 : 0;
    }
  }
}

// Renders the part of an outline inside `visible` (1-bit, as FreeType's
// monochrome rendering would draw it there). The bitmap is never larger
// than `visible`, whatever the outline's size.
void renderOutline(FT_Library library, FT_Outline& outline, const PixelBox& visible, GlyphBitmap& glyph) {
  FT_BBox controlBox;
  FT_Outline_Get_CBox(&outline, &controlBox);
  // Every pixel the outline can touch; at least one each way, where the
  // rasteriser keeps a thin stroke from vanishing.
  PixelBox box{controlBox.xMin >> 6, controlBox.yMin >> 6, (controlBox.xMax + 63) >> 6, (controlBox.yMax + 63) >> 6};
  if (box.right == box.left) ++box.right;
  if (box.top == box.bottom) ++box.top;
  box = box.intersection(visible);
  if (box.empty()) return;
  const unsigned width = static_cast<unsigned>(box.right - box.left);
  const unsigned rows = static_cast<unsigned>(box.top - box.bottom);
  std::vector<unsigned char> buffer(static_cast<std::size_t>((width + 7) / 8) * rows);
  FT_Bitmap target{};
  target.width = width;
  target.rows = rows;
  target.pitch = static_cast<int>((width + 7) / 8);
  target.buffer = buffer.data();
  target.pixel_mode = FT_PIXEL_MODE_MONO;
  target.num_grays = 2;
  // The target's bottom-left corner becomes the origin; the rasteriser
  // clips at the target's edges.
  FT_Outline_Translate(&outline, -box.left * 64, -box.bottom * 64);
  if (FT_Outline_Get_Bitmap(library, &outline, &target) != 0) return;
  copyInk(target, {box.left, box.top}, {box.left, box.bottom, box.right, box.top}, glyph);
}

}  // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The configuration always answers with its best match, which may be a completely
// different family; only an exact family hit counts here, so that callers can
// choose their own fallback.
std::optional<FontLocation> findFontFamily(const std::string& family) {
  if (family.empty()) return std::nullopt;
  const std::optional<platform::FontMatch> match = platform::bestFontFor(family);
  if (!match || !match->file) return std::nullopt;
  const bool sameFamily = std::any_of(match->families.begin(), match->families.end(),
                                      [&](const std::string& name) { return equalsIgnoringAsciiCase(family, name); });
  if (!sameFamily) return std::nullopt;
  return FontLocation{*match->file, match->index, nullptr};
}

std::optional<FontFileFaces> readFontFaces(const std::string& bytes, int maxFaces) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  auto openFace = [&](FT_Long index, FT_Face* face) {
    return FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                              static_cast<FT_Long>(bytes.size()), index, face);
  };
  std::optional<FontFileFaces> read;
  FT_Face first = nullptr;
  if (openFace(0, &first) == 0) {
    read.emplace();
    read->listedFaces = first->num_faces;
    const FT_Long count = std::min<FT_Long>(first->num_faces, maxFaces);
    if (count > 0) read->faces.push_back({0, familyNamesOf(first)});
    FT_Done_Face(first);
    for (FT_Long index = 1; index < count; ++index) {
      FT_Face face = nullptr;
      if (openFace(index, &face) != 0) continue;
      read->faces.push_back({static_cast<int>(index), familyNamesOf(face)});
      FT_Done_Face(face);
    }
  }
  FT_Done_FreeType(library);
  return read;
}

struct FontFace::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The bytes of a face opened from memory, which FreeType reads as it goes.
  std::shared_ptr<const std::string> bytes;

  ~Handles() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

FontFace::FontFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

FontFace::~FontFace() {
  if (!cacheGroup_) return;
  clearGlyphCache();
  std::erase(cacheGroup_->faces_, this);
}

void FontFace::joinCacheGroup(std::shared_ptr<GlyphCacheGroup> group) {
  if (cacheGroup_) return;
  cacheGroup_ = std::move(group);
  cacheGroup_->faces_.push_back(this);
  cacheGroup_->inkBytes_ += cachedInkBytes_;
}

void FontFace::clearGlyphCache() {
  glyphCache_.clear();
  if (cacheGroup_) cacheGroup_->inkBytes_ -= cachedInkBytes_;
  cachedInkBytes_ = 0;
}

std::unique_ptr<FontFace> FontFace::open(const std::string& familyOrPath) {
  std::optional<FontLocation> location;
  if (isExistingFile(familyOrPath)) {
    location = FontLocation{familyOrPath, 0, nullptr};
  } else {
    location = findFontFamily(familyOrPath);
  }
  if (!location) return nullptr;
  return open(*location);
}

std::unique_ptr<FontFace> FontFace::open(const FontLocation& location) {
  auto handles = std::make_unique<Handles>();
  if (FT_Init_FreeType(&handles->library) != 0) {
    handles->library = nullptr;
    return nullptr;
  }
  handles->bytes = location.bytes;
  const FT_Error openError =
      location.bytes ? FT_New_Memory_Face(handles->library, reinterpret_cast<const FT_Byte*>(location.bytes->data()),
                                          static_cast<FT_Long>(location.bytes->size()), location.index, &handles->face)
                     : FT_New_Face(handles->library, location.file.c_str(), location.index, &handles->face);
  if (openError != 0) {
    handles->face = nullptr;
    return nullptr;
  }
  FT_Face face = handles->face;
  // Text arrives as Unicode code points; a face without a Unicode map keeps
  // whatever map FreeType chose.
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes == 0) return nullptr;

  std::unique_ptr<FontFace> opened(new FontFace(std::move(handles)));
  // Size rule: the cell (pixelHeight) is the face's ascender plus descender,
  // as FreeType reports them (horizontal header, or the typographic values
  // when the face asks for those). For the IPA faces that stand in for the
  // MS ones this is exactly the em, as it is for the MS faces, so a
  // full-width character is pixelHeight wide and line widths stay as the
  // games were laid out. The OS/2 "win" values would add the deepest
  // descender and shrink every glyph by about a tenth; they serve only when
  // the header values are missing.
  int ascent = face->ascender;
  int descent = -face->descender;
  if (ascent + descent <= 0) {
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xFFFF) {
      ascent = os2->usWinAscent;
      descent = os2->usWinDescent;
    }
  }
  opened->unitsPerEm_ = face->units_per_EM;
  if (ascent + descent <= 0 || opened->unitsPerEm_ <= 0) {
    // Bitmap-only faces: treat the em as the cell, split 4:1.
    opened->unitsPerEm_ = std::max(opened->unitsPerEm_, 1);
    ascent = opened->unitsPerEm_ * 4 / 5;
    descent = opened->unitsPerEm_ - ascent;
  }
  opened->cellUnits_ = ascent + descent;
  opened->ascentUnits_ = ascent;
  return opened;
}

CellMetrics FontFace::cellMetrics(int pixelHeight) const {
  if (pixelHeight <= 0 || pixelHeight > kMaxPixelHeight) return {};
  int ascent = roundedRatio(pixelHeight, ascentUnits_, cellUnits_);
  return {ascent, pixelHeight - ascent};
}

bool FontFace::selectSize(int pixelHeight) {
  if (pixelHeight == selectedPixelHeight_) return true;
  FT_Face face = handles_->face;
  FT_Error error = 0;
  if (FT_IS_SCALABLE(face)) {
    // A whole-pixel em keeps hinting and embedded bitmap strikes usable.
    int emPixels = std::max(1, roundedRatio(pixelHeight, unitsPerEm_, cellUnits_));
    error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emPixels));
  } else {
    // Bitmap faces: the strike whose height is nearest to the cell.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (std::abs(face->available_sizes[i].height - pixelHeight) <
          std::abs(face->available_sizes[best].height - pixelHeight))
        best = i;
    }
    error = FT_Select_Size(face, best);
  }
  if (error != 0) {
    selectedPixelHeight_ = 0;
    return false;
  }
  selectedPixelHeight_ = pixelHeight;
  return true;
}

GlyphBitmap FontFace::renderGlyph(char32_t codePoint, int pixelHeight) {
  GlyphBitmap glyph;
  if (!selectSize(pixelHeight)) return glyph;
  FT_Face face = handles_->face;
  // A code point the face lacks gets glyph 0 (the face's "missing" box).
  FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(codePoint));
  // MONO target: 1-bit coverage, so a pixel is exactly the text colour or
  // untouched and colour keys on the surface stay exact. Loaded without
  // rendering: an outline is rendered below into the part of it that can
  // show, however far the font's coordinates reach.
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  const int reach = glyphReach(pixelHeight);
  glyph.advance = static_cast<int>(std::clamp<FT_Pos>((slot->advance.x + 32) >> 6, -reach, reach));
  const CellMetrics cell = cellMetrics(pixelHeight);
  const PixelBox visible{-reach, -cell.descent, reach, cell.ascent};
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    renderOutline(handles_->library, slot->outline, visible, glyph);
  } else if (slot->format == FT_GLYPH_FORMAT_BITMAP) {
    // Embedded strikes come rendered, and may be grey even when mono was
    // asked for.
    const FT_Bitmap& bitmap = slot->bitmap;
    const long left = slot->bitmap_left;
    const long top = slot->bitmap_top;
    const PixelBox box =
        visible.intersection({left, top - static_cast<long>(bitmap.rows), left + static_cast<long>(bitmap.width), top});
    copyInk(bitmap, {left, top}, box, glyph);
  }
  return glyph;
}

const GlyphBitmap& FontFace::glyph(char32_t codePoint, int pixelHeight) {
  if (pixelHeight <= 0 || pixelHeight > kMaxPixelHeight) return emptyGlyph_;
  std::uint64_t key = (static_cast<std::uint64_t>(pixelHeight) << 32) | static_cast<std::uint64_t>(codePoint);
  if (auto found = glyphCache_.find(key); found != glyphCache_.end()) return found->second;
  // A glyph holds at most 2 * glyphReach(kMaxPixelHeight) by
  // kMaxPixelHeight pixels, so the cache stays within its byte limit plus
  // one such glyph.
  if (glyphCache_.size() >= kMaxCachedGlyphs) clearGlyphCache();
  if (cacheGroup_ && cacheGroup_->inkBytes_ >= kMaxCachedInkBytes) {
    for (FontFace* face : cacheGroup_->faces_) face->clearGlyphCache();
  } else if (cachedInkBytes_ >= kMaxCachedInkBytes) {
    clearGlyphCache();
  }
  try {
    const GlyphBitmap& added = glyphCache_.emplace(key, renderGlyph(codePoint, pixelHeight)).first->second;
    cachedInkBytes_ += added.ink.size();
    if (cacheGroup_) cacheGroup_->inkBytes_ += added.ink.size();
    return added;
  } catch (const std::bad_alloc&) {
    clearGlyphCache();
    failed_ = true;
    return emptyGlyph_;
  }
}

}  // namespace text
