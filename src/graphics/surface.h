// An in-memory picture surface in the display's pixel layout, with colour
// key, rectangle fills and blits. Everything the game draws lands in these.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/pixel_format.h"

namespace graphics {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A number drawn anew whenever a surface is made or takes another's pixels
// (copied or moved into) and never drawn twice, so that a surface put in
// another's place never passes for it.
class SurfaceIdentity {
 public:
  SurfaceIdentity() : value_(next()) {}
  SurfaceIdentity(const SurfaceIdentity&) : value_(next()) {}
  SurfaceIdentity& operator=(const SurfaceIdentity&) {
    value_ = next();
    return *this;
  }
  std::uint64_t value() const { return value_; }

 private:
  static std::uint64_t next();
  std::uint64_t value_;
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, const PixelFormat& format);

  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return pitch_; }
  const PixelFormat& format() const { return format_; }
  bool empty() const { return pixels_.empty(); }

  // Writable rows: the row spans kept for keyedContent count as stale after.
  std::uint8_t* row(int y) {
    ++version_;
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_);
  }
  const std::uint8_t* row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_);
  }
  const std::uint8_t* data() const { return pixels_.data(); }

  // Pixel access; the caller keeps x, y inside the surface.
  std::uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t value);

  // Source colour key: pixels equal to it are not copied by keyed blits.
  std::optional<std::uint32_t> colourKey() const { return colourKey_; }
  void setColourKey(std::optional<std::uint32_t> key) { colourKey_ = key; }

  // Drops the pixel memory (the surface becomes empty).
  void release();

  // Equal marks of one surface object mean equal pixels: the mark changes
  // with every writable access and whenever another surface is put in its
  // place, so that what was drawn from the surface can be kept until then.
  struct ContentMark {
    std::uint64_t identity = 0;
    std::uint64_t version = 0;
  };
  ContentMark contentMark() const { return {identity_.value(), version_}; }

  // Columns [first, end) of row y, with x and y inside the surface, between
  // the first and the last pixel that differs from `key`; first == end when
  // the whole row is `key`. A row is looked at when first asked after it may
  // have changed; the answer is kept until then, so layers that stay as they
  // are cost nothing where they hold only their key colour.
  struct ColumnSpan {
    int first = 0;
    int end = 0;
  };
  ColumnSpan keyedContent(int y, std::uint32_t key) const {
    const auto index = static_cast<std::size_t>(y);
    if (key == spanKey_ && index < spanVersions_.size() && spanVersions_[index] == version_) return spans_[index];
    return findKeyedContent(y, key);
  }

 private:
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  PixelFormat format_;
  std::vector<std::uint8_t> pixels_;
  std::optional<std::uint32_t> colourKey_;
  ColumnSpan findKeyedContent(int y, std::uint32_t key) const;
  // Counts the writable accesses; a kept span holds while its row's count
  // matches. A new key makes every kept span stale.
  std::uint64_t version_ = 1;
  SurfaceIdentity identity_;
  mutable std::uint32_t spanKey_ = 0;
  mutable std::vector<std::uint8_t> keyRow_;
  mutable std::vector<std::uint64_t> spanVersions_;
  mutable std::vector<ColumnSpan> spans_;
};

// The part of `rect` inside 0..width x 0..height (all zero when none).
Rect clipTo(Rect rect, int width, int height);

// Fills the rectangle (clipped to the surface) with a pixel value.
void fillRect(Surface& surface, Rect rect, std::uint32_t pixel);
void fillRect(Surface& surface, int x, int y, int width, int height, int r, int g, int b);
void fillSurfaceWhite(Surface& surface);

enum class BlitKey { Ignore, UseSourceKey };

// Copies `source` rectangle to (x, y) of `destination`, clipped to both
// surfaces; with UseSourceKey pixels equal to the source's key are skipped.
void blit(const Surface& source, Rect sourceRect, Surface& destination, int x, int y, BlitKey key);

// One layer of a stacked row: its pixels, and its colour key, the value that
// lets the layers below show through.
struct KeyedRow {
  const std::uint8_t* pixels = nullptr;
  std::uint32_t key = 0;
};

// What lies below the layers of a stacked row: the row's own pixels, other
// pixels, or one colour.
struct RowBase {
  enum class Kind { Destination, Pixels, Fill };
  Kind kind = Kind::Destination;
  const std::uint8_t* pixels = nullptr;
  std::uint32_t fill = 0;
};

// Writes `width` pixels at `out`: `layers`, bottom first, each keyed, over
// `base`, in one pass, which gives what keyed blits of the layers one after
// another would. No layer's pixels and no base pixels overlap `out`.
void stackKeyedRow(std::uint8_t* out, const RowBase& base, std::span<const KeyedRow> layers, int width,
                   int bytesPerPixel);

// Whether any pixel of rows [top, top + rows) (inside the surface) is `pixel`.
bool rowsHold(const Surface& surface, int top, int rows, std::uint32_t pixel);

// The 8-bit colour of one pixel; nothing when (x, y) lies outside.
std::optional<Rgb> readPixelColour(const Surface& surface, int x, int y);

}  // namespace graphics
