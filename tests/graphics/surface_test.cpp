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
  // The value for (x, y) ends up at index y * width + x, so expected lists read like the picture,
  // row after row.
  std::vector<std::uint32_t> values;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) values.push_back(surface.pixel(x, y));
  return values;
}

TEST(Surface, FillRectClipsToTheSurface) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    Surface surface(3, 2, format);
    // Columns -5 to 1 and rows 1 to 100 are asked for; only columns 0 and 1 of row 1 lie on the
    // surface.
    graphics::fillRect(surface, Rect{-5, 1, 7, 100}, 7);
    EXPECT_EQ(pixels(surface), (std::vector<std::uint32_t>{0, 0, 0, 7, 7, 0}));
    // Left plus width exceeds the int range here, so clipping must not rely on that sum in plain
    // int. The next call has a negative width. Neither may draw.
    graphics::fillRect(surface, Rect{INT_MAX - 1, 0, INT_MAX, INT_MAX}, 9);
    graphics::fillRect(surface, Rect{0, 0, -1, 5}, 9);
    EXPECT_EQ(pixels(surface), (std::vector<std::uint32_t>{0, 0, 0, 7, 7, 0}));
  }
}

// Each case draws on a fresh 3x3 surface of zeros, with the source numbered 1 2 over 3 4. Clipping
// one side must move the other along: drawn at (-1, -1), only source pixel 4 remains and it lands
// at (0, 0). A source rectangle starting at column -1 loses that column, and source pixel 1 lands
// at column 1, not 0.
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

TEST(Surface, KeyedBlitSkipsKeyPixels) {
  Surface source(2, 1, PixelFormat::rgb888());
  source.setPixel(0, 0, 0xFFFFFF);
  source.setPixel(1, 0, 0x123456);
  source.setColourKey(0xFFFFFF);
  Surface destination(2, 1, PixelFormat::rgb888());
  graphics::fillRect(destination, Rect{0, 0, 2, 1}, 0x000001);
  // The key belongs to the source surface, but the blit applies it only when asked. The same copy
  // with Ignore then puts the white pixel down as well.
  graphics::blit(source, Rect{0, 0, 2, 1}, destination, 0, 0, graphics::BlitKey::UseSourceKey);
  EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{0x000001, 0x123456}));
  graphics::blit(source, Rect{0, 0, 2, 1}, destination, 0, 0, graphics::BlitKey::Ignore);
  EXPECT_EQ(pixels(destination), (std::vector<std::uint32_t>{0xFFFFFF, 0x123456}));
}

// The stacked row against keyed copies one pixel at a time, on random rows
// whose keyed pixels come in runs, over every kind of base, at odd widths
// and with more layers than one pass lays.
TEST(Surface, KeyedContentFollowsEveryChange) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel);
    Surface surface(40, 2, format);
    graphics::fillRect(surface, Rect{0, 0, 40, 2}, 5);
    // Turns the span into a pair so that it can be compared directly. The first column is included
    // and the end is not; a row made only of key pixels gives (0, 0).
    const auto span = [&](int y, std::uint32_t key) {
      const Surface::ColumnSpan content = surface.keyedContent(y, key);
      return std::pair{content.first, content.end};
    };
    EXPECT_EQ(span(0, 5), std::pair(0, 0));
    // Every kind of write is followed by a new query, since a span found earlier must not survive
    // setPixel, fillRect or blit.
    surface.setPixel(17, 0, 6);
    EXPECT_EQ(span(0, 5), std::pair(17, 18));
    graphics::fillRect(surface, Rect{2, 0, 1, 1}, 6);
    graphics::fillRect(surface, Rect{39, 0, 1, 1}, 6);
    // The span runs from the first to the last pixel that differs from the key, so key pixels
    // between columns 2, 17 and 39 fall inside it.
    EXPECT_EQ(span(0, 5), std::pair(2, 40));
    EXPECT_EQ(span(1, 5), std::pair(0, 0));
    // Another key: everything but the key's own pixels.
    EXPECT_EQ(span(0, 6), std::pair(0, 39));
    Surface source(1, 1, format);
    source.setPixel(0, 0, 7);
    graphics::blit(source, Rect{0, 0, 1, 1}, surface, 33, 1, graphics::BlitKey::Ignore);
    // Row 1 was reported empty above; the copied pixel at column 33 must now show.
    EXPECT_EQ(span(1, 5), std::pair(33, 34));
  }
}

TEST(Surface, RowsHoldAPixelOnlyInsideTheirRange) {
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel);
    Surface surface(640, 4, format);
    // A value that shares all but its top byte with the one looked for.
    surface.setPixel(0, 1, 0x00F0);
    // Both values end in the byte 0xF0, so a search that compared single bytes would find one in
    // place of the other.
    surface.setPixel(639, 2, 0x10F0);
    EXPECT_TRUE(graphics::rowsHold(surface, 2, 1, 0x10F0)) << "the last pixel of the range";
    EXPECT_TRUE(graphics::rowsHold(surface, 0, 4, 0x00F0));
    // The range is a first row and a count, so this looks at rows 0 and 1 and must not reach the
    // match in row 2.
    EXPECT_FALSE(graphics::rowsHold(surface, 0, 2, 0x10F0));
    EXPECT_FALSE(graphics::rowsHold(surface, 3, 1, 0x10F0));
    // Row 3 does hold zeros, but the range also asks for row 4 of a surface with four rows, and
    // then the answer is false.
    EXPECT_FALSE(graphics::rowsHold(surface, 3, 2, 0)) << "rows past the end";
  }
}

TEST(Surface, StackedRowGivesWhatKeyedCopiesInTurnGive) {
  // A fixed seed makes each run draw the same rows, so a failing combination can be repeated.
  std::mt19937 random(12);
  for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
    const int bytes = format.bytesPerPixel;
    const std::uint32_t valueMask = bytes == 2 ? 0xFFFF : 0xFFFFFF;
    for (const int width : {1, 2, 7, 33, 640}) {
      for (const graphics::RowBase::Kind kind :
           {graphics::RowBase::Kind::Destination, graphics::RowBase::Kind::Pixels, graphics::RowBase::Kind::Fill}) {
        // Zero layers is a case of its own: the result is then the base alone.
        for (int count = 0; count <= 6; ++count) {
          SCOPED_TRACE(std::to_string(bytes) + " bytes, width " + std::to_string(width) + ", base " +
                       std::to_string(static_cast<int>(kind)) + ", " + std::to_string(count) + " layers");
          auto randomRow = [&](std::uint32_t key) {
            std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
            // About one pixel in three is the key; the others are random values cut to the pixel
            // size.
            for (auto& pixel : row) pixel = random() % 3 == 0 ? key : random() & valueMask;
            return row;
          };
          // Stores pixels low byte first, without padding: 0x123456 at three bytes becomes 56 34
          // 12.
          auto toBytes = [&](const std::vector<std::uint32_t>& row) {
            std::vector<std::uint8_t> out;
            for (std::uint32_t pixel : row)
              for (int byte = 0; byte < bytes; ++byte) out.push_back(static_cast<std::uint8_t>(pixel >> (8 * byte)));
            return out;
          };
          // What the destination holds beforehand. It may show through only when the base is the
          // destination itself; the other two bases must replace it wholly.
          const std::vector<std::uint32_t> under = randomRow(0);
          const std::vector<std::uint32_t> basePixels = randomRow(0);
          const std::uint32_t fill = random() & valueMask;
          std::vector<std::vector<std::uint32_t>> layers;
          std::vector<std::uint32_t> keys;
          for (int layer = 0; layer < count; ++layer) {
            // Odd layers use the largest pixel value as key and even ones a random value, so
            // neighbouring layers usually have different keys.
            keys.push_back(layer % 2 ? valueMask : random() & valueMask);
            layers.push_back(randomRow(keys.back()));
          }
          std::vector<std::uint32_t> expected = kind == graphics::RowBase::Kind::Destination ? under
                                                : kind == graphics::RowBase::Kind::Pixels
                                                    ? basePixels
                                                    : std::vector<std::uint32_t>(static_cast<std::size_t>(width), fill);
          // The plain model to compare with: layers go down in order, so the last one whose pixel
          // is not its own key decides the colour.
          for (int layer = 0; layer < count; ++layer)
            for (int x = 0; x < width; ++x)
              if (layers[layer][x] != keys[layer]) expected[x] = layers[layer][x];

          std::vector<std::uint8_t> out = toBytes(under);
          const std::vector<std::uint8_t> baseBytes = toBytes(basePixels);
          std::vector<std::vector<std::uint8_t>> layerBytes;
          std::vector<graphics::KeyedRow> rows;
          for (const auto& layer : layers) layerBytes.push_back(toBytes(layer));
          // Each row keeps a bare pointer into layerBytes, which therefore has to stay alive and
          // unchanged until the call below has returned.
          for (int layer = 0; layer < count; ++layer) rows.push_back({layerBytes[layer].data(), keys[layer]});
          // The base pixels and the fill value are passed for every kind, so using the wrong one
          // for a kind shows up in the comparison.
          graphics::stackKeyedRow(out.data(), {kind, baseBytes.data(), fill}, rows, width, bytes);
          EXPECT_EQ(out, toBytes(expected));
        }
      }
    }
  }
}

}  // namespace
