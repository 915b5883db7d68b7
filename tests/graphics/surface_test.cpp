// Fills and blits: clipping at every edge and the source colour key.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "graphics/surface.h"

namespace {

using graphics::PixelFormat;
using graphics::Rect;
using graphics::Surface;

// Rows of pixel values, for comparing small surfaces.
std::vector<std::uint32_t> pixels(const Surface& surface) {
  std::vector<std::uint32_t> values;
  // Goes row by row from the top, so the pixel at x, y stands at index y * width + x in the
  // expected lists.
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) values.push_back(surface.pixel(x, y));
  return values;
}

// The first rectangle spans columns -5 to 1 from row 1 down, which leaves columns 0 and 1 of row
// 1. The other cells are expected to read 0, so a new surface has to start out zeroed.
TEST(Surface, FillRectClipsToTheSurface) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    Surface surface(3, 2, format);
    graphics::fillRect(surface, Rect{-5, 1, 7, 100}, 7);
    EXPECT_EQ(pixels(surface), (std::vector<std::uint32_t>{0, 0, 0, 7, 7, 0}));
    // Left plus width is beyond the range of int here, so an edge found by plain int addition
    // would overflow. Neither this rectangle nor the one with a negative width may change a pixel.
    graphics::fillRect(surface, Rect{INT_MAX - 1, 0, INT_MAX, INT_MAX}, 9);
    graphics::fillRect(surface, Rect{0, 0, -1, 5}, 9);
    EXPECT_EQ(pixels(surface), (std::vector<std::uint32_t>{0, 0, 0, 7, 7, 0}));
  }
}

// Pixels that survive clipping keep their place. At -1, -1 just the 4 is left and lands at 0, 0;
// with a source rectangle that starts at column -1, the 1 lands in column 1, not column 0.
TEST(Surface, BlitClipsSourceAndDestination) {
  Surface source(2, 2, PixelFormat::rgb565());
  source.setPixel(0, 0, 1);
  source.setPixel(1, 0, 2);
  source.setPixel(0, 1, 3);
  source.setPixel(1, 1, 4);
  struct Case {
    const char* name;
    Rect from;
    int x, y;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"inside", {0, 0, 2, 2}, 1, 1, {0, 0, 0, 0, 1, 2, 0, 3, 4}},
      {"past the top-left", {0, 0, 2, 2}, -1, -1, {4, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"past the bottom-right", {0, 0, 2, 2}, 2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"source rectangle partly outside", {-1, 0, 2, 1}, 0, 0, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"far outside", {0, 0, 2, 2}, INT_MAX, INT_MIN, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Surface destination(3, 3, PixelFormat::rgb565());
    graphics::blit(source, c.from, destination, c.x, c.y, graphics::BlitKey::Ignore);
    EXPECT_EQ(pixels(destination), c.expected) << c.name;
  }
}

// The key is stored in the source but takes effect only when the call asks for it: the first copy
// leaves 0x000001 under the white pixel, and the second, from the same source, writes the white.
TEST(Surface, KeyedBlitSkipsKeyPixels) {
  Surface source(2, 1, PixelFormat::rgb888());
  source.setPixel(0, 0, 0xFFFFFF);
  source.setPixel(1, 0, 0x123456);
  source.setColourKey(0xFFFFFF);
  Surface destination(2, 1, PixelFormat::rgb888());
  graphics::fillRect(destination, Rect{0, 0, 2, 1}, 0x000001);
  graphics::blit(source, Rect{0, 0, 2, 1}, destination, 0, 0, graphics::BlitKey::UseSourceKey);
  EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{0x000001, 0x123456}));
  graphics::blit(source, Rect{0, 0, 2, 1}, destination, 0, 0, graphics::BlitKey::Ignore);
  EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{0xFFFFFF, 0x123456}));
}

// The stacked row against keyed copies one pixel at a time, on random rows
// whose keyed pixels come in runs, over every kind of base, at odd widths
// and with more layers than one pass lays.
TEST(Surface, KeyedContentFollowsEveryChange) {
  // A span runs from the first pixel that differs from the key to one past the last, gaps
  // included, and is 0, 0 when the row holds nothing but the key. Queries alternate with writes by
  // setPixel, fillRect and blit, so an answer kept from before a write would fail.
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel);
    Surface surface(40, 2, format);
    graphics::fillRect(surface, Rect{0, 0, 40, 2}, 5);
    const auto span = [&](int y, std::uint32_t key) {
      const Surface::ColumnSpan content = surface.keyedContent(y, key);
      return std::pair{content.first, content.end};
    };
    EXPECT_EQ(span(0, 5), std::pair(0, 0));
    surface.setPixel(17, 0, 6);
    EXPECT_EQ(span(0, 5), std::pair(17, 18));
    graphics::fillRect(surface, Rect{2, 0, 1, 1}, 6);
    graphics::fillRect(surface, Rect{39, 0, 1, 1}, 6);
    EXPECT_EQ(span(0, 5), std::pair(2, 40));
    EXPECT_EQ(span(1, 5), std::pair(0, 0));
    // Another key: everything but the key's own pixels.
    EXPECT_EQ(span(0, 6), std::pair(0, 39));
    Surface source(1, 1, format);
    source.setPixel(0, 0, 7);
    graphics::blit(source, Rect{0, 0, 1, 1}, surface, 33, 1, graphics::BlitKey::Ignore);
    EXPECT_EQ(span(1, 5), std::pair(33, 34));
  }
}

TEST(Surface, RowsHoldAPixelOnlyInsideTheirRange) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel);
    Surface surface(640, 4, format);
    // A value that shares all but its top byte with the one looked for.
    surface.setPixel(0, 1, 0x00F0);
    surface.setPixel(639, 2, 0x10F0);
    EXPECT_TRUE(graphics::rowsHold(surface, 2, 1, 0x10F0)) << "the last pixel of the range";
    EXPECT_TRUE(graphics::rowsHold(surface, 0, 4, 0x00F0));
    // Rows 0 and 1 hold 0x00F0, whose low byte equals that of 0x10F0, so a match on that byte
    // alone would be a false find.
    EXPECT_FALSE(graphics::rowsHold(surface, 0, 2, 0x10F0));
    EXPECT_FALSE(graphics::rowsHold(surface, 3, 1, 0x10F0));
    // Row 3 is all 0 and would match by itself. The expected false means that a range running past
    // the last row fails as a whole instead of being cut to the rows that exist.
    EXPECT_FALSE(graphics::rowsHold(surface, 3, 2, 0)) << "rows past the end";
  }
}

TEST(Surface, StackedRowGivesWhatKeyedCopiesInTurnGive) {
  std::mt19937 random(12);
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    const int bytes = format.bytesPerPixel;
    const std::uint32_t valueMask = bytes == 2 ? 0xFFFF : 0xFFFFFF;
    for (const int width : {1, 2, 7, 33, 640}) {
      for (const graphics::RowBase::Kind kind :
           {graphics::RowBase::Kind::Destination, graphics::RowBase::Kind::Pixels, graphics::RowBase::Kind::Fill}) {
        for (int count = 0; count <= 6; ++count) {
          SCOPED_TRACE(std::to_string(bytes) + " bytes, width " + std::to_string(width) + ", base " +
                       std::to_string(static_cast<int>(kind)) + ", " + std::to_string(count) + " layers");
          auto randomRow = [&](std::uint32_t key) {
            std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
            // About one pixel in three takes the key, so keyed and solid pixels mix within a row.
            // The mask keeps a value within the bytes the format stores; without it the packed row
            // would no longer match the value compared with the key.
            for (auto& pixel : row) pixel = random() % 3 == 0 ? key : random() & valueMask;
            return row;
          };
          auto toBytes = [&](const std::vector<std::uint32_t>& row) {
            // Packs the lowest byte first, so 0x123456 becomes 56 34 12 at three bytes and a
            // 16-bit pixel takes two.
            std::vector<std::uint8_t> out;
            for (std::uint32_t pixel : row)
              for (int byte = 0; byte < bytes; ++byte) out.push_back(static_cast<std::uint8_t>(pixel >> (8 * byte)));
            return out;
          };
          const std::vector<std::uint32_t> under = randomRow(0);
          const std::vector<std::uint32_t> basePixels = randomRow(0);
          const std::uint32_t fill = random() & valueMask;
          std::vector<std::vector<std::uint32_t>> layers;
          std::vector<std::uint32_t> keys;
          for (int layer = 0; layer < count; ++layer) {
            // Odd layers are keyed on the all-ones value and even ones on a random value, so a row
            // tested against its neighbour's key would usually come out wrong.
            keys.push_back(layer % 2 ? valueMask : random() & valueMask);
            layers.push_back(randomRow(keys.back()));
          }
          std::vector<std::uint32_t> expected = kind == graphics::RowBase::Kind::Destination ? under
                                                : kind == graphics::RowBase::Kind::Pixels
                                                    ? basePixels
                                                    : std::vector<std::uint32_t>(static_cast<std::size_t>(width), fill);
          // Lays the bottom layer first, so where two layers are both solid the later one wins.
          for (int layer = 0; layer < count; ++layer)
            for (int x = 0; x < width; ++x)
              if (layers[layer][x] != keys[layer]) expected[x] = layers[layer][x];

          // The output starts as `under` for each kind of base. Just the Destination kind may let
          // it show; with Pixels or Fill it has to be overwritten even where every layer is keyed.
          std::vector<std::uint8_t> out = toBytes(under);
          const std::vector<std::uint8_t> baseBytes = toBytes(basePixels);
          std::vector<std::vector<std::uint8_t>> layerBytes;
          std::vector<graphics::KeyedRow> rows;
          for (const auto& layer : layers) layerBytes.push_back(toBytes(layer));
          // A KeyedRow points at the bytes in layerBytes, so those buffers have to stay alive and
          // keep their size until the call returns.
          for (int layer = 0; layer < count; ++layer) rows.push_back({layerBytes[layer].data(), keys[layer]});
          graphics::stackKeyedRow(out.data(), {kind, baseBytes.data(), fill}, rows, width, bytes);
          EXPECT_EQ(out, toBytes(expected));
        }
      }
    }
  }
}

// Pixels equal to the key, pixels one byte off it (in each of its three
// bytes) and others, on rows whose widths end inside and just past the
// loops' blocks, at every byte offset of each row against the others, with
// the first and the last pixel keyed and not: the stacked row against keyed
// copies one pixel at a time.
TEST(Surface, StackedRowsAtEveryWidthAndOffset) {
  std::mt19937 random(31);
  // Two cases in six give the key itself, and three give it with one bit flipped in the low,
  // middle or high byte. A comparison that left out one of the bytes would drop a pixel that
  // should be drawn.
  const auto nearKey = [&](std::uint32_t key) {
    switch (random() % 6) {
      case 0:
      case 1: return key;
      case 2: return key ^ (1u << (random() % 8));
      case 3: return key ^ (1u << (8 + random() % 8));
      case 4: return key ^ (1u << (16 + random() % 8));
      // The cast keeps the lambda's return types alike. std::mt19937 yields uint_fast32_t, which
      // can be wider than 32 bits, and the returns have to deduce one type.
      default: return static_cast<std::uint32_t>(random() & 0xFFFFFF);
    }
  };
  for (const int width : {3, 16, 17, 18, 63, 64, 65, 66, 67, 80, 81, 82, 83, 128, 129, 130, 131, 145, 146, 641}) {
    for (const bool keyedEnds : {false, true}) {
      for (const graphics::RowBase::Kind kind :
           {graphics::RowBase::Kind::Destination, graphics::RowBase::Kind::Pixels, graphics::RowBase::Kind::Fill}) {
        for (int count = 1; count <= 5; ++count) {
          // One number sets where each row starts: the output at offset / 2, the base at offset *
          // 3 % 64 and layer n at (offset + 7 * n) % 64. Offset 30 gives 15, 26 and then 30, 37,
          // 44 for the layers, so the rows are mostly aligned differently from one another.
          const int offset = static_cast<int>(random() % 64);
          SCOPED_TRACE("width " + std::to_string(width) + ", base " + std::to_string(static_cast<int>(kind)) + ", " +
                       std::to_string(count) + " layers, offset " + std::to_string(offset) +
                       (keyedEnds ? ", keyed ends" : ""));
          const auto bytes = static_cast<std::size_t>(width) * 3;
          // Each row at its own offset in a buffer of exactly its size plus the offset.
          const auto rowAt = [&](int rowOffset) { return std::vector<std::uint8_t>(bytes + rowOffset); };
          std::vector<std::uint32_t> keys;
          std::vector<std::vector<std::uint8_t>> layerBuffers;
          std::vector<graphics::KeyedRow> rows;
          for (int layer = 0; layer < count; ++layer) {
            keys.push_back(layer == 1 ? 0xFFFFFF : random() & 0xFFFFFF);
            layerBuffers.push_back(rowAt((offset + layer * 7) % 64));
          }
          std::vector<std::uint8_t> outBuffer = rowAt(offset / 2);
          std::vector<std::uint8_t> baseBuffer = rowAt((offset * 3) % 64);
          std::uint8_t* out = outBuffer.data() + offset / 2;
          const std::uint8_t* base = baseBuffer.data() + (offset * 3) % 64;
          const std::uint32_t fill = random() & 0xFFFFFF;
          const auto put = [](std::uint8_t* at, std::uint32_t pixel) {
            for (int byte = 0; byte < 3; ++byte) at[byte] = static_cast<std::uint8_t>(pixel >> (8 * byte));
          };
          const auto get = [](const std::uint8_t* at) {
            return static_cast<std::uint32_t>(at[0] | (at[1] << 8) | (at[2] << 16));
          };
          for (int x = 0; x < width; ++x) {
            put(out + x * 3, random() & 0xFFFFFF);
            put(baseBuffer.data() + (offset * 3) % 64 + x * 3, random() & 0xFFFFFF);
          }
          for (int layer = 0; layer < count; ++layer) {
            // Repeats the offset this layer's buffer was sized with. A larger one would put the
            // last pixels past its end.
            std::uint8_t* pixels = layerBuffers[layer].data() + (offset + layer * 7) % 64;
            for (int x = 0; x < width; ++x) {
              const bool end = x == 0 || x == width - 1;
              // Ends that are not keyed differ from the key in the high byte alone: key 0x123456
              // gives 0x133456, which still has to be drawn.
              put(pixels + x * 3, end ? (keyedEnds ? keys[layer] : keys[layer] ^ 0x010000) : nearKey(keys[layer]));
            }
            rows.push_back({pixels, keys[layer]});
          }
          // Worked out before the call because the Destination kind takes its starting pixels from
          // `out`, which stackKeyedRow then overwrites.
          std::vector<std::uint32_t> expected;
          for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = kind == graphics::RowBase::Kind::Destination ? get(out + x * 3)
                                  : kind == graphics::RowBase::Kind::Pixels    ? get(base + x * 3)
                                                                               : fill;
            // Each solid layer replaces what the ones before it left, so the topmost pixel that is
            // not its own layer's key remains, or the base if there is none.
            for (const graphics::KeyedRow& row : rows)
              if (get(row.pixels + x * 3) != row.key) pixel = get(row.pixels + x * 3);
            expected.push_back(pixel);
          }
          graphics::stackKeyedRow(out, {kind, base, fill}, rows, width, 3);
          std::vector<std::uint32_t> stacked;
          for (int x = 0; x < width; ++x) stacked.push_back(get(out + x * 3));
          EXPECT_EQ(stacked, expected);
        }
      }
    }
  }
}

}  // namespace
