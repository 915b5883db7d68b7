// Shade, tint and blend over 32-bit words of surface memory.
#include "graphics/pixel_operations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "graphics/pixel_vectors.h"
#include "graphics/vector_clones.h"

namespace graphics {
namespace {

static_assert(std::endian::native == std::endian::little, "surface words are read as little-endian");

// Bit masks of the lanes in one 32-bit word: the three channels of two
// 16-bit pixels, or the four bytes of 24-bit pixel memory. Each rule below
// keeps its shifted bits inside their own lane.
struct LaneMasks {
  std::uint32_t keepHalf = 0;     // lane bits that survive a shift right by 1
  std::uint32_t keepQuarter = 0;  // ... by 2
  std::uint32_t topBit = 0;       // the highest bit of each lane
  std::uint32_t topTwoBits = 0;   // the two highest bits of each lane

  void addLane(std::uint32_t lane) {
    keepHalf |= lane & (lane >> 1);
    keepQuarter |= lane & (lane >> 2);
    topBit |= lane & ~(lane >> 1);
    topTwoBits |= lane & ~(lane >> 2);
  }
  std::uint32_t half(std::uint32_t word) const { return (word >> 1) & keepHalf; }
  std::uint32_t quarter(std::uint32_t word) const { return (word >> 2) & keepQuarter; }
};

LaneMasks laneMasks(const PixelFormat& format) {
  LaneMasks masks;
  if (format.bytesPerPixel == 2) {
    for (std::uint32_t channel : {format.redMask, format.greenMask, format.blueMask}) {
      masks.addLane(channel & 0xFFFF);
      masks.addLane((channel & 0xFFFF) << 16);
    }
  } else {
    for (int byte = 0; byte < 4; ++byte) masks.addLane(0xFFu << (byte * 8));
  }
  return masks;
}

// Runs `rule` over every 32-bit word of the rectangle's rows; a row's last
// bytes that do not fill a word are handled as a word padded with zeros.
template <typename Rule>
void forEachWord(Surface& surface, Rect rect, Rule rule) {
  const Rect area = clipTo(rect, surface.width(), surface.height());
  const int bytesPerPixel = surface.format().bytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(bytesPerPixel);
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::uint8_t* bytes = surface.row(y) + static_cast<std::size_t>(area.x) * static_cast<std::size_t>(bytesPerPixel);
    std::size_t at = 0;
    for (; at + 4 <= rowBytes; at += 4) {
      std::uint32_t word;
      std::memcpy(&word, bytes + at, 4);
      word = rule(word);
      std::memcpy(bytes + at, &word, 4);
    }
    if (at < rowBytes) {
      std::uint32_t word = 0;
      std::memcpy(&word, bytes + at, rowBytes - at);
      word = rule(word);
      std::memcpy(bytes + at, &word, rowBytes - at);
    }
  }
}

// Blend of two 16-bit pixel words at weight L: halvings chosen by the bits of
// L from the lowest set one upwards, so no multiplication is needed.
template <int L>
std::uint32_t blendWords(std::uint32_t source, std::uint32_t destination, std::uint32_t keepHalf) {
  constexpr int lowest = std::countr_zero(static_cast<unsigned>(L));
  auto half = [keepHalf](std::uint32_t word) { return (word >> 1) & keepHalf; };
  std::uint32_t result = half(destination) + half(source);
  for (int bit = lowest + 1; bit <= 4; ++bit) result = half(result) + half((L >> bit) & 1 ? source : destination);
  return result;
}

template <int L>
MONOGATARI_VECTOR_CLONES void blend16(Surface& destination, int top, const Surface& source, int width, int height,
                                      std::uint32_t key, std::uint32_t keepHalf) {
  const std::uint32_t keyLow = key & 0xFFFF;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = source.row(y);
    std::uint8_t* out = destination.row(top + y);
    int x = 0;
    // No branch in the loop: keyed halves are kept by a select mask.
    for (; x + 2 <= width; x += 2) {
      std::uint32_t s, d;
      std::memcpy(&s, in + x * 2, 4);
      std::memcpy(&d, out + x * 2, 4);
      const std::uint32_t take = ((s & 0xFFFF) != keyLow ? 0x0000FFFFu : 0) | ((s >> 16) != keyLow ? 0xFFFF0000u : 0);
      const std::uint32_t blended = L == 32 ? s : blendWords<L>(s, d, keepHalf);
      d = (blended & take) | (d & ~take);
      std::memcpy(out + x * 2, &d, 4);
    }
    if (x < width) {
      std::uint32_t s = static_cast<std::uint32_t>(in[x * 2] | (in[x * 2 + 1] << 8));
      if (s == keyLow) continue;
      std::uint32_t d = static_cast<std::uint32_t>(out[x * 2] | (out[x * 2 + 1] << 8));
      const std::uint32_t blended = L == 32 ? s : blendWords<L>(s, d, keepHalf);
      out[x * 2] = static_cast<std::uint8_t>(blended);
      out[x * 2 + 1] = static_cast<std::uint8_t>(blended >> 8);
    }
  }
}

// At 24 bits each byte is weighed on its own: in blocks of vectors where
// there are vectors (the weighing in 16-bit lanes), a row's first pixel and
// its last ones pixel by pixel.
template <int L>
MONOGATARI_VECTOR_CLONES void blend24(Surface& destination, int top, const Surface& source, int width, int height,
                                      std::uint32_t key, std::uint32_t) {
  const auto pixels = static_cast<std::size_t>(width);
#ifdef MONOGATARI_PIXEL_VECTORS
  using namespace pixel_vectors;
  const PixelBytes keyBytes(key);
#endif
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* __restrict in = source.row(y);
    std::uint8_t* __restrict out = destination.row(top + y);
    const auto blendPixels = [&](std::size_t from, std::size_t to) {
      for (std::size_t x = from; x < to; ++x) {
        const std::size_t at = x * 3;
        if (pixel_vectors::pixel24(in + at) == key) continue;
        for (std::size_t byte = at; byte < at + 3; ++byte)
          out[byte] = static_cast<std::uint8_t>((L * in[byte] + (32 - L) * out[byte]) / 32);
      }
    };
    blendPixels(0, std::min<std::size_t>(1, pixels));
    std::size_t x = 1;
#ifdef MONOGATARI_PIXEL_VECTORS
    const auto blendBlocks = [&]<std::size_t Size>(std::size_t from) __attribute__((always_inline)) {
      return forEachBlock<Size>(
          out, from, pixels, [&]<std::size_t Phase>(std::size_t at) __attribute__((always_inline)) {
            using Words = typename Vectors<Size>::Words;
            const auto over = load<Size>(in + at);
            const auto below = load<Size>(out + at);
            auto blended = over;
            if constexpr (L < 32) {
              constexpr std::uint16_t kOver = L;
              constexpr std::uint16_t kBelow = 32 - L;
              const Words weighed =
                  (__builtin_convertvector(over, Words) * kOver + __builtin_convertvector(below, Words) * kBelow) >> 5;
              blended = __builtin_convertvector(weighed, typename Vectors<Size>::Bytes);
            }
            return select(keyedBytes<Size, Phase>(in + at, keyBytes), below, blended);
          });
    };
    x = blendBlocks.template operator()<kWide>(x);
    x = blendBlocks.template operator()<kNarrow>(x);
#endif
    blendPixels(x, pixels);
  }
}

using BlendLoop = void (*)(Surface&, int, const Surface&, int, int, std::uint32_t, std::uint32_t);

// One loop per weight 1..32 (index 0 is weight 1).
template <std::size_t... Weights>
constexpr std::array<std::pair<BlendLoop, BlendLoop>, sizeof...(Weights)> blendLoops(std::index_sequence<Weights...>) {
  return {{{blend16<static_cast<int>(Weights) + 1>, blend24<static_cast<int>(Weights) + 1>}...}};
}
constexpr auto kBlendLoops = blendLoops(std::make_index_sequence<32>());

// The cross-fade of whole surface memory, one 32-bit word at a time.
template <int Level>
MONOGATARI_VECTOR_CLONES void crossFadeWords(std::uint8_t* out, const std::uint8_t* old, const std::uint8_t* next,
                                             std::size_t bytes, std::uint32_t keepHalf) {
  auto half = [keepHalf](std::uint32_t word) { return (word >> 1) & keepHalf; };
  for (std::size_t at = 0; at + 4 <= bytes; at += 4) {
    std::uint32_t s, o;
    std::memcpy(&s, old + at, 4);
    std::memcpy(&o, next + at, 4);
    std::uint32_t result = 0;
    if constexpr (Level == 1) result = half(s) + half(half(s) + half(o));
    if constexpr (Level == 2) result = half(o) + half(s);
    if constexpr (Level == 3) result = half(o) + half(half(o) + half(s));
    std::memcpy(out + at, &result, 4);
  }
}

// The wipe's pixel rule on 16-bit memory, branch-free: the mask's pixel
// unless it is black, else the old pixel; that, unless it is the mask colour,
// else the new pixel.
MONOGATARI_VECTOR_CLONES void wipeRows16(std::uint8_t* out, const std::uint8_t* before, const std::uint8_t* next,
                                         const std::uint8_t* mask, std::size_t pixels, std::uint16_t black,
                                         std::uint16_t maskColour, bool withMask) {
  for (std::size_t at = 0; at < pixels; ++at) {
    std::uint16_t old, fresh, painted;
    std::memcpy(&old, before + at * 2, 2);
    std::memcpy(&fresh, next + at * 2, 2);
    std::memcpy(&painted, mask + at * 2, 2);
    const std::uint16_t shown = withMask && painted != black ? painted : old;
    const std::uint16_t result = shown == maskColour ? fresh : shown;
    std::memcpy(out + at * 2, &result, 2);
  }
}

// The same rule on 3-byte pixels (black is zero): in blocks of vectors
// where there are vectors, where whether the pixel shown is the mask colour
// comes from the mask's pixel or the old one, whichever shows; the first
// pixel and the last ones pixel by pixel.
MONOGATARI_VECTOR_CLONES void wipeRows24(std::uint8_t* out, const std::uint8_t* before, const std::uint8_t* next,
                                         const std::uint8_t* mask, std::size_t pixels, std::uint32_t maskColour,
                                         bool withMask) {
  const auto wipePixels = [&](std::size_t from, std::size_t to) {
    for (std::size_t at = from * 3; at < to * 3; at += 3) {
      const std::uint32_t painted = pixel_vectors::pixel24(mask + at);
      const std::uint32_t shown = withMask && painted != 0 ? painted : pixel_vectors::pixel24(before + at);
      pixel_vectors::storePixel24(out + at, shown == maskColour ? pixel_vectors::pixel24(next + at) : shown);
    }
  };
  wipePixels(0, std::min<std::size_t>(1, pixels));
  std::size_t x = 1;
#ifdef MONOGATARI_PIXEL_VECTORS
  using namespace pixel_vectors;
  const PixelBytes black(0);
  const PixelBytes colour(maskColour);
  const auto wipeBlocks = [&]<std::size_t Size>(std::size_t from) __attribute__((always_inline)) {
    return forEachBlock<Size>(
        out, from, pixels, [&]<std::size_t Phase>(std::size_t at) __attribute__((always_inline)) {
          const auto old = load<Size>(before + at);
          auto shown = old;
          auto showsColour = keyedBytes<Size, Phase>(before + at, colour);
          if (withMask) {
            const auto unpainted = keyedBytes<Size, Phase>(mask + at, black);
            shown = select(unpainted, old, load<Size>(mask + at));
            showsColour = select(unpainted, showsColour, keyedBytes<Size, Phase>(mask + at, colour));
          }
          return select(showsColour, load<Size>(next + at), shown);
        });
  };
  x = wipeBlocks.template operator()<kWide>(x);
  x = wipeBlocks.template operator()<kNarrow>(x);
#endif
  wipePixels(x, pixels);
}

}  // namespace

void shadeRect(Surface& surface, Rect rect, int level) {
  if (level <= 0) {
    fillRect(surface, rect, 0);
    return;
  }
  if (level >= 4) return;
  const LaneMasks masks = laneMasks(surface.format());
  switch (level) {
    case 1: forEachWord(surface, rect, [&](std::uint32_t word) { return masks.quarter(word); }); break;
    case 2: forEachWord(surface, rect, [&](std::uint32_t word) { return masks.half(word); }); break;
    default: forEachWord(surface, rect, [&](std::uint32_t word) { return word - masks.quarter(word); }); break;
  }
}

void tintRect(Surface& surface, Rect rect, int level) {
  if (level <= 0) {
    const PixelFormat& format = surface.format();
    fillRect(surface, rect, packColour(format, 255, 255, 255));
    return;
  }
  if (level >= 4) return;
  const LaneMasks masks = laneMasks(surface.format());
  const std::uint32_t quarterOfRange = masks.topTwoBits & ~masks.topBit;
  switch (level) {
    case 1:
      forEachWord(surface, rect, [&](std::uint32_t word) { return masks.quarter(word) | masks.topTwoBits; });
      break;
    case 2: forEachWord(surface, rect, [&](std::uint32_t word) { return masks.half(word) | masks.topBit; }); break;
    default:
      forEachWord(surface, rect,
                  [&](std::uint32_t word) { return masks.quarter(word) + masks.half(word) + quarterOfRange; });
      break;
  }
}

int blendWeight(int percent) { return static_cast<int>((static_cast<long long>(percent) * 8 + 12) / 25); }

void blendSurface(Surface& destination, int top, const Surface& source, int percent, std::uint32_t key) {
  if (percent == 0 || top < 0) return;
  const int weight = blendWeight(percent);
  if (weight < 1 || weight > 32) return;
  if (source.format().bytesPerPixel != destination.format().bytesPerPixel) return;
  const int width = std::min(source.width(), destination.width());
  const int height = std::min(source.height(), destination.height() - top);
  const auto [loop16, loop24] = kBlendLoops[static_cast<std::size_t>(weight - 1)];
  if (destination.format().bytesPerPixel == 2) {
    loop16(destination, top, source, width, height, key, laneMasks(destination.format()).keepHalf);
  } else {
    loop24(destination, top, source, width, height, key, 0);
  }
}

namespace {

// Whether rows [top, top + rows) lie in `frame` and in `source`, laid out alike.
bool sameRows(const Surface& frame, int top, int rows, const Surface& source) {
  return source.pitch() == frame.pitch() && source.format().bytesPerPixel == frame.format().bytesPerPixel && top >= 0 &&
         rows >= 0 && top + rows <= std::min(frame.height(), source.height());
}

}  // namespace

void crossFade(Surface& frame, int top, int rows, const Surface& old, const Surface& next, int level) {
  if (!sameRows(frame, top, rows, old) || !sameRows(frame, top, rows, next) || rows == 0) return;
  const std::size_t bytes = static_cast<std::size_t>(frame.pitch()) * static_cast<std::size_t>(rows);
  std::uint8_t* out = frame.row(top);
  const std::uint8_t* from = old.row(top);
  if (level <= 0 || level >= 4) {
    const std::uint8_t* copied = level <= 0 ? from : next.row(top);
    if (copied != out) std::memcpy(out, copied, bytes);
    return;
  }
  // Rows of 640 pixels make the memory a whole number of words.
  const std::uint32_t keepHalf = laneMasks(frame.format()).keepHalf;
  switch (level) {
    case 1: crossFadeWords<1>(out, from, next.row(top), bytes, keepHalf); break;
    case 2: crossFadeWords<2>(out, from, next.row(top), bytes, keepHalf); break;
    default: crossFadeWords<3>(out, from, next.row(top), bytes, keepHalf); break;
  }
}

void wipeOver(Surface& frame, int top, int rows, const Surface& old, const Surface& next, const Surface* mask,
              std::uint32_t maskColour) {
  if (!sameRows(frame, top, rows, old) || !sameRows(frame, top, rows, next) || rows == 0) return;
  if (mask && !sameRows(frame, top, rows, *mask)) return;
  const std::size_t pixels = static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(rows);
  const std::uint32_t black = packColour(frame.format(), 0, 0, 0);
  // Without a mask its pixels are never read.
  const std::uint8_t* maskBytes = mask ? mask->row(top) : next.row(top);
  if (frame.format().bytesPerPixel == 2) {
    wipeRows16(frame.row(top), old.row(top), next.row(top), maskBytes, pixels, static_cast<std::uint16_t>(black),
               static_cast<std::uint16_t>(maskColour), mask != nullptr);
  } else {
    wipeRows24(frame.row(top), old.row(top), next.row(top), maskBytes, pixels, maskColour, mask != nullptr);
  }
}

}  // namespace graphics
