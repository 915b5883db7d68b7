// Surface memory, fills and blits.
#include "graphics/surface.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixel_vectors.h"
#include "graphics/vector_clones.h"

namespace graphics {

// Edges are summed in 64 bits so rectangles from scenario numbers cannot
// overflow.
Rect clipTo(Rect rect, int width, int height) {
  // Works on edges, not sizes, so a rectangle that starts left of or above the area loses what
  // sticks out: {-5, 0, 20, 10} in 640x480 has edges 0 and 15 and comes back as {0, 0, 15, 10}.
  const long long left = std::max<long long>(rect.x, 0);
  const long long top = std::max<long long>(rect.y, 0);
  const long long right = std::min<long long>(static_cast<long long>(rect.x) + rect.width, width);
  const long long bottom = std::min<long long>(static_cast<long long>(rect.y) + rect.height, height);
  // A negative or zero size ends up here too. A result with any area has both sizes above zero, so
  // callers need to test only the width to learn that nothing is left.
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

std::uint64_t SurfaceIdentity::next() {
  // Surfaces belong to the main thread (src/commands/engine.h).
  static std::uint64_t last = 0;
  // Counted up before use, so the first number is 1 and the 0 of a default ContentMark matches no
  // surface.
  return ++last;
}

namespace {

// Keyed row copies without branches in the pixel loop, so that the compiler
// can handle many pixels at once.
MONOGATARI_VECTOR_CLONES void copyKeyedRow16(const std::uint8_t* in, std::uint8_t* out, int width, std::uint16_t key) {
  for (int x = 0; x < width; ++x) {
    std::uint16_t source, destination;
    // The pixels are reached through byte pointers, so memcpy moves them: it asks for no alignment
    // and breaks no aliasing rule.
    std::memcpy(&source, in + x * 2, 2);
    std::memcpy(&destination, out + x * 2, 2);
    // The destination is read and written back even where the source holds the key; storing its
    // own value again is what keeps a branch out of the loop.
    destination = source == key ? destination : source;
    std::memcpy(out + x * 2, &destination, 2);
  }
}

void copyKeyedRow24(const std::uint8_t* in, std::uint8_t* out, int width, std::uint32_t key) {
  for (int x = 0; x < width; ++x, in += 3, out += 3) {
    // Put together low byte first, as Surface::pixel does. The top byte of the result is zero, so
    // a key with bits above the lowest 24 would match no pixel.
    const std::uint32_t value = static_cast<std::uint32_t>(in[0] | (in[1] << 8) | (in[2] << 16));
    if (value != key) std::memcpy(out, in, 3);
  }
}

// Layers laid in one pass; more are laid by further passes over the result.
constexpr int kStackedAtOnce = 4;

// The pixel of a keyed layer over `below`.
inline std::uint16_t keyedOver16(const std::uint8_t* __restrict layer, std::uint16_t key, std::size_t x,
                                 std::uint16_t below) {
  std::uint16_t pixel;
  std::memcpy(&pixel, layer + x * 2, 2);
  return pixel == key ? below : pixel;
}

// The stacked row at 16 bits, for a count of layers known when compiling,
// each a pointer of its own, so that the pixel loop is vectorised.
template <int Layers, RowBase::Kind Base>
MONOGATARI_VECTOR_CLONES void stackPixels16(std::uint8_t* __restrict out, const std::uint8_t* __restrict base,
                                            const std::uint8_t* __restrict layer0,
                                            const std::uint8_t* __restrict layer1,
                                            const std::uint8_t* __restrict layer2,
                                            const std::uint8_t* __restrict layer3, std::uint16_t key0,
                                            std::uint16_t key1, std::uint16_t key2, std::uint16_t key3,
                                            std::uint16_t fill, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x) {
    // Starts from what lies below and lets each layer in turn replace it, so the topmost layer
    // without its key at x wins. With layer0 = A, layer1 = its key and layer2 = B the result is B;
    // if layer2 holds its key as well, A stays.
    std::uint16_t pixel = fill;
    // Read before the store to the same x at the end of the loop body, so the row can serve as its
    // own base.
    if constexpr (Base == RowBase::Kind::Destination) std::memcpy(&pixel, out + x * 2, 2);
    if constexpr (Base == RowBase::Kind::Pixels) std::memcpy(&pixel, base + x * 2, 2);
    if constexpr (Layers > 0) pixel = keyedOver16(layer0, key0, x, pixel);
    if constexpr (Layers > 1) pixel = keyedOver16(layer1, key1, x, pixel);
    if constexpr (Layers > 2) pixel = keyedOver16(layer2, key2, x, pixel);
    if constexpr (Layers > 3) pixel = keyedOver16(layer3, key3, x, pixel);
    std::memcpy(out + x * 2, &pixel, 2);
  }
}

// Unpacks the layer list into separate pointers and keys for stackPixels16. The signature is the
// same for every layer count, which lets the variants share one table of function pointers.
template <int Layers, RowBase::Kind Base>
void stackRow16(std::uint8_t* out, const std::uint8_t* basePixels, std::uint16_t fill, const KeyedRow* layers,
                int width) {
  // Entries from Layers upwards stay null; the `if constexpr` tests in stackPixels16 leave out the
  // code that would read them.
  const std::uint8_t* in[4] = {};
  std::uint16_t keys[4] = {};
  for (int layer = 0; layer < Layers; ++layer) {
    in[layer] = layers[layer].pixels;
    // 16-bit pixels are compared as 16-bit values, so the key is cut to the same width.
    keys[layer] = static_cast<std::uint16_t>(layers[layer].key);
  }
  stackPixels16<Layers, Base>(out, basePixels, in[0], in[1], in[2], in[3], keys[0], keys[1], keys[2], keys[3], fill,
                              static_cast<std::size_t>(width));
}

using StackLoop16 = void (*)(std::uint8_t*, const std::uint8_t*, std::uint16_t, const KeyedRow*, int);

// Indexed by the number of layers, 0 to 4. Entry 0 is needed for a row that consists of its base
// alone.
template <RowBase::Kind Base>
constexpr StackLoop16 kStackLoops16[kStackedAtOnce + 1] = {
    stackRow16<0, Base>, stackRow16<1, Base>, stackRow16<2, Base>, stackRow16<3, Base>, stackRow16<4, Base>};

// The stacked row at 24 bits for up to kStackedAtOnce layers: in blocks of
// vectors where there are vectors, the first pixel and the row's last ones
// pixel by pixel.
template <std::size_t Layers, RowBase::Kind Base>
MONOGATARI_VECTOR_CLONES void stackPixels24(std::uint8_t* __restrict out, const std::uint8_t* __restrict base,
                                            std::uint32_t fill, const KeyedRow* layers, std::size_t width) {
  constexpr std::size_t count = Layers;
  const std::uint8_t* in[kStackedAtOnce] = {};
  std::uint32_t keys[kStackedAtOnce] = {};
  for (std::size_t layer = 0; layer < count; ++layer) {
    in[layer] = layers[layer].pixels;
    keys[layer] = layers[layer].key;
  }
  // Handles pixels [from, to) one at a time. It gives the same result as the block version below,
  // so a row may be split between the two at any pixel.
  const auto stackPixels = [&](std::size_t from, std::size_t to) {
    for (std::size_t x = from; x < to; ++x) {
      const std::size_t at = x * 3;
      std::uint32_t pixel = Base == RowBase::Kind::Destination ? pixel_vectors::pixel24(out + at)
                            : Base == RowBase::Kind::Pixels    ? pixel_vectors::pixel24(base + at)
                                                               : fill;
      for (std::size_t layer = 0; layer < count; ++layer) {
        const std::uint32_t over = pixel_vectors::pixel24(in[layer] + at);
        pixel = over == keys[layer] ? pixel : over;
      }
      pixel_vectors::storePixel24(out + at, pixel);
    }
  };
  // Pixel 0 is written without looking at the width, so the row must hold at least one pixel;
  // stackKeyedRow returns early for a width of zero or less.
  stackPixels(0, 1);
  // The first pixel not yet written. Each later stage starts here and moves it on; without vectors
  // it stays 1 and the last call does the rest of the row.
  std::size_t x = 1;
#ifdef MONOGATARI_PIXEL_VECTORS
  using namespace pixel_vectors;
  const PixelBytes fillBytes(fill);
  const PixelBytes keyBytes[kStackedAtOnce] = {PixelBytes(keys[0]), PixelBytes(keys[1]), PixelBytes(keys[2]),
                                               PixelBytes(keys[3])};
  const auto stackBlocks = [&]<std::size_t Size>(std::size_t from) __attribute__((always_inline)) {
    return forEachBlock<Size>(
        out, from, width, [&]<std::size_t Phase>(std::size_t at) __attribute__((always_inline)) {
          typename Vectors<Size>::Bytes pixels = Base == RowBase::Kind::Destination ? load<Size>(out + at)
                                                 : Base == RowBase::Kind::Pixels
                                                     ? load<Size>(base + at)
                                                     : fillBytes.template from<Size, Phase>();
          // The same choice as in the pixel loop: where a layer holds its key the bytes gathered
          // so far stay, elsewhere the layer's bytes replace them. The order bottom to top matters
          // here as well.
          for (std::size_t layer = 0; layer < count; ++layer) {
            const auto over = load<Size>(in[layer] + at);
            pixels = select(keyedBytes<Size, Phase>(in[layer] + at, keyBytes[layer]), pixels, over);
          }
          return pixels;
        });
  };
  // Wide blocks go first, narrow ones take over where those stopped, and what is too short for
  // either is left to the pixel loop.
  x = stackBlocks.template operator()<kWide>(x);
  x = stackBlocks.template operator()<kNarrow>(x);
#endif
  stackPixels(x, width);
}

using StackLoop24 = void (*)(std::uint8_t*, const std::uint8_t*, std::uint32_t, const KeyedRow*, std::size_t);

template <RowBase::Kind Base>
constexpr StackLoop24 kStackLoops24[kStackedAtOnce + 1] = {stackPixels24<0, Base>, stackPixels24<1, Base>,
                                                           stackPixels24<2, Base>, stackPixels24<3, Base>,
                                                           stackPixels24<4, Base>};

}  // namespace

// Rows have no padding: 640x480 at 3 bytes per pixel gives a pitch of 1920 and 921600 bytes, all
// zero at first. rowsHold relies on this when it reads several rows as one run. pixels_ is sized
// from pitch_, so pitch_ must stay declared before it.
Surface::Surface(int width, int height, const PixelFormat& format)
    : width_(width),
      height_(height),
      pitch_(width * format.bytesPerPixel),
      format_(format),
      pixels_(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height), 0) {}

// Pixels are stored low byte first: the bytes 56 34 12 (hexadecimal) read as 0x123456. Any format
// that does not have 2 bytes per pixel is read as 3.
std::uint32_t Surface::pixel(int x, int y) const {
  const std::uint8_t* at = row(y) + x * format_.bytesPerPixel;
  if (format_.bytesPerPixel == 2) return static_cast<std::uint32_t>(at[0] | (at[1] << 8));
  return static_cast<std::uint32_t>(at[0] | (at[1] << 8) | (at[2] << 16));
}

void Surface::setPixel(int x, int y, std::uint32_t value) {
  // The writable row() counts as a change, so one call makes the kept spans of the whole surface
  // stale, not just those of row y.
  std::uint8_t* at = row(y) + x * format_.bytesPerPixel;
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
  if (format_.bytesPerPixel == 3) at[2] = static_cast<std::uint8_t>(value >> 16);
}

// The slow path of keyedContent, taken when no current span is kept for the row. It narrows the
// row from both ends by comparing it with a row made of the key, then stores the span with the
// present version. It is const and changes only the mutable cache.
Surface::ColumnSpan Surface::findKeyedContent(int y, std::uint32_t key) const {
  const auto bytesPerPixel = static_cast<std::size_t>(format_.bytesPerPixel);
  if (spanVersions_.size() != static_cast<std::size_t>(height_) || key != spanKey_ ||
      keyRow_.size() != static_cast<std::size_t>(pitch_)) {
    // version_ starts at 1 and only grows, so 0 marks a row that has not been looked at for this
    // key.
    spanVersions_.assign(static_cast<std::size_t>(height_), 0);
    spans_.assign(static_cast<std::size_t>(height_), ColumnSpan{});
    // One row of the key colour, compared with whole rows at a time.
    keyRow_.resize(static_cast<std::size_t>(pitch_));
    for (std::size_t at = 0; at + bytesPerPixel <= keyRow_.size(); at += bytesPerPixel)
      for (std::size_t byte = 0; byte < bytesPerPixel; ++byte)
        keyRow_[at + byte] = static_cast<std::uint8_t>(key >> (8 * byte));
    spanKey_ = key;
  }
  const auto index = static_cast<std::size_t>(y);
  // The method is const, so this picks the read-only row(), which leaves version_ alone. The
  // writable one would make the spans of all other rows stale on each lookup.
  const std::uint8_t* pixels = row(y);
  const auto keyAt = [&](int x, int count) {
    return std::memcmp(pixels + static_cast<std::size_t>(x) * bytesPerPixel,
                       keyRow_.data() + static_cast<std::size_t>(x) * bytesPerPixel,
                       static_cast<std::size_t>(count) * bytesPerPixel) == 0;
  };
  // Sixteen pixels at a time, then one by one.
  constexpr int kChunk = 16;
  // With 640 columns and content in 100 to 199, first moves in chunks to 96 and then singly to
  // 100, while end goes down in chunks to 208 and then singly to 200, giving {100, 200}.
  int first = 0;
  int end = width_;
  // Besides giving the empty span, this test protects the loops below: the single-pixel ones have
  // no bounds check and stop only because some pixel differs from the key.
  if (keyAt(0, width_)) {
    end = 0;
  } else {
    while (first + kChunk <= end && keyAt(first, kChunk)) first += kChunk;
    while (keyAt(first, 1)) ++first;
    while (end - kChunk >= first && keyAt(end - kChunk, kChunk)) end -= kChunk;
    while (keyAt(end - 1, 1)) --end;
  }
  spanVersions_[index] = version_;
  spans_[index] = ColumnSpan{first, end};
  return spans_[index];
}

void Surface::release() {
  // The pixels change here without a call of row(), so the version is raised by hand; otherwise an
  // earlier ContentMark would still look current.
  ++version_;
  pixels_.clear();
  // clear() alone keeps the vector's capacity, so the memory would stay reserved.
  pixels_.shrink_to_fit();
  // With both sizes zero, later fills and blits clip to nothing and do not touch the missing
  // pixels.
  width_ = height_ = pitch_ = 0;
  colourKey_.reset();
}

void fillRect(Surface& surface, Rect rect, std::uint32_t pixel) {
  Rect area = clipTo(rect, surface.width(), surface.height());
  if (area.width == 0) return;
  const int bytes = surface.format().bytesPerPixel;
  // Low byte first, as the pixels are stored; at 2 bytes per pixel the third entry is not copied.
  std::uint8_t pattern[3] = {static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
                             static_cast<std::uint8_t>(pixel >> 16)};
  // Build one row, then copy it to the others.
  std::uint8_t* first = surface.row(area.y) + area.x * bytes;
  for (int x = 0; x < area.width; ++x) std::memcpy(first + x * bytes, pattern, static_cast<std::size_t>(bytes));
  for (int y = area.y + 1; y < area.y + area.height; ++y)
    std::memcpy(surface.row(y) + area.x * bytes, first, static_cast<std::size_t>(area.width * bytes));
}

void fillRect(Surface& surface, int x, int y, int width, int height, int r, int g, int b) {
  fillRect(surface, Rect{x, y, width, height}, packColour(surface.format(), r, g, b));
}

void fillSurfaceWhite(Surface& surface) { fillRect(surface, 0, 0, surface.width(), surface.height(), 255, 255, 255); }

// Clips twice, first the source rectangle to the source and then the landing rectangle to the
// destination, and each time moves the other side by what was cut. Then it copies row by row. Both
// surfaces must have the same pixel layout, as the source's pixel size is used for both, and the
// rows must not overlap in memory.
void blit(const Surface& source, Rect sourceRect, Surface& destination, int x, int y, BlitKey key) {
  Rect from = clipTo(sourceRect, source.width(), source.height());
  if (from.width == 0) return;
  // Move the destination point by what clipping the source removed.
  const long long shiftedX = static_cast<long long>(x) + from.x - sourceRect.x;
  const long long shiftedY = static_cast<long long>(y) + from.y - sourceRect.y;
  // Done in 64 bits before narrowing: what passes lies between minus the copied size and the
  // destination's size, so the casts to int below lose nothing.
  if (shiftedX >= destination.width() || shiftedY >= destination.height() || shiftedX + from.width <= 0 ||
      shiftedY + from.height <= 0)
    return;
  x = static_cast<int>(shiftedX);
  y = static_cast<int>(shiftedY);
  Rect to = clipTo(Rect{x, y, from.width, from.height}, destination.width(), destination.height());
  if (to.width == 0) return;
  // At x = -20 the landing area is clipped to start at 0, so the copy must begin 20 columns
  // further into the source.
  from.x += to.x - x;
  from.y += to.y - y;
  const int bytes = source.format().bytesPerPixel;
  // A source without a colour key is copied whole even when UseSourceKey is asked for.
  const bool keyed = key == BlitKey::UseSourceKey && source.colourKey().has_value();
  const std::size_t rowBytes = static_cast<std::size_t>(to.width) * static_cast<std::size_t>(bytes);
  for (int row = 0; row < to.height; ++row) {
    const std::uint8_t* in = source.row(from.y + row) + from.x * bytes;
    std::uint8_t* out = destination.row(to.y + row) + to.x * bytes;
    if (!keyed) {
      std::memcpy(out, in, rowBytes);
    } else if (bytes == 2) {
      copyKeyedRow16(in, out, to.width, static_cast<std::uint16_t>(*source.colourKey()));
    } else {
      copyKeyedRow24(in, out, to.width, *source.colourKey());
    }
  }
}

void stackKeyedRow(std::uint8_t* out, const RowBase& base, std::span<const KeyedRow> layers, int width,
                   int bytesPerPixel) {
  // Nothing lies over the row's own pixels, so they are already the result. A fill or other pixels
  // must be written even without layers, which is why the loop below runs at least once.
  if (width <= 0 || (base.kind == RowBase::Kind::Destination && layers.empty())) return;
  const auto fill = static_cast<std::uint16_t>(base.fill);
  RowBase::Kind below = base.kind;
  do {
    // Six layers take two passes: the lowest four over the base, then the other two over the
    // result.
    const std::size_t count = std::min(layers.size(), static_cast<std::size_t>(kStackedAtOnce));
    if (bytesPerPixel != 2) {
      const auto loop = below == RowBase::Kind::Destination ? kStackLoops24<RowBase::Kind::Destination>[count]
                        : below == RowBase::Kind::Pixels    ? kStackLoops24<RowBase::Kind::Pixels>[count]
                                                            : kStackLoops24<RowBase::Kind::Fill>[count];
      // base.pixels may be null here unless the base is Pixels, as the other variants do not read
      // it.
      loop(out, base.pixels, base.fill, layers.data(), static_cast<std::size_t>(width));
    } else {
      switch (below) {
        case RowBase::Kind::Destination:
          kStackLoops16<RowBase::Kind::Destination>[count](out, nullptr, fill, layers.data(), width);
          break;
        case RowBase::Kind::Pixels:
          kStackLoops16<RowBase::Kind::Pixels>[count](out, base.pixels, fill, layers.data(), width);
          break;
        case RowBase::Kind::Fill:
          kStackLoops16<RowBase::Kind::Fill>[count](out, nullptr, fill, layers.data(), width);
          break;
      }
    }
    layers = layers.subspan(count);
    // `out` now holds the base with the layers laid so far. Starting again from the original base
    // would wipe them out.
    below = RowBase::Kind::Destination;
  } while (!layers.empty());
}

namespace {

// Every pixel is looked at, with no early way out: the least difference
// from the pixel looked for (a minimum the compiler takes over many pixels
// at once) is zero when the pixel is there. 16-bit and 24-bit pixels.
MONOGATARI_VECTOR_CLONES bool holdsPixel16(const std::uint8_t* pixels, std::size_t count, std::uint16_t pixel) {
  // Starts at a value other than zero, so an empty run reports false. XOR gives zero only for
  // equal values, so the minimum reaches zero exactly when one pixel matches.
  std::uint16_t least = 0xFFFF;
  for (std::size_t at = 0; at < count; ++at) {
    std::uint16_t value;
    std::memcpy(&value, pixels + at * 2, 2);
    // XOR of two 16-bit values yields an int; the cast brings it back to the type std::min needs
    // on both sides.
    least = std::min(least, static_cast<std::uint16_t>(value ^ pixel));
  }
  return least == 0;
}

MONOGATARI_VECTOR_CLONES bool holdsPixel24(const std::uint8_t* pixels, std::size_t count, std::uint32_t pixel) {
  // The largest 24-bit value, again not zero. `pixel` must have its top byte clear, or no
  // difference could become zero.
  std::uint32_t least = 0xFFFFFF;
  for (std::size_t at = 0; at < count * 3; at += 3) {
    const std::uint32_t value = pixels[at] | (pixels[at + 1] << 8) | (pixels[at + 2] << 16);
    least = std::min(least, value ^ pixel);
  }
  return least == 0;
}

}  // namespace

bool rowsHold(const Surface& surface, int top, int rows, std::uint32_t pixel) {
  // A range that leaves the surface is not clipped: the answer is false even if the rows inside
  // hold the pixel.
  if (top < 0 || rows <= 0 || top + rows > surface.height()) return false;
  // Rows follow one another without gaps.
  const std::size_t count = static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(rows);
  if (surface.format().bytesPerPixel == 2)
    return holdsPixel16(surface.row(top), count, static_cast<std::uint16_t>(pixel));
  return holdsPixel24(surface.row(top), count, pixel);
}

std::optional<Rgb> readPixelColour(const Surface& surface, int x, int y) {
  // Surface::pixel does no bounds check of its own, so this must come first. An empty surface has
  // size 0x0 and gives nothing for every position.
  if (x < 0 || y < 0 || x >= surface.width() || y >= surface.height()) return std::nullopt;
  return unpackColour(surface.format(), surface.pixel(x, y));
}

}  // namespace graphics
