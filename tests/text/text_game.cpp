// Text test games and surface probes.
#include "text_game.h"

#include "bmp_writer.h"
#include "core/cp932.h"

namespace testing_support {
namespace {

// Colours are compared as the surface stores them.
bool holds(const graphics::Surface& surface, int x, int y, graphics::Rgb colour) {
  // Packing the expected colour first matters on 16-bit surfaces, which drop low bits: an 8-bit
  // comparison could fail for a pixel drawn in that very colour.
  return surface.pixel(x, y) == graphics::packColour(surface.format(), colour);
}

}  // namespace

// Red grows with x from 0 to 255, green with y from 0 to 200, and blue stays 0x90; every 64th
// column and row is dark grey. At (100, 100) red is 100 * 255 / 639 = 39 and green 100 * 200 / 479
// = 41, giving 0x272990.
std::string backgroundPicture() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      pixels.push_back(x % 64 == 0 || y % 64 == 0 ? 0x202020
                                                  : (static_cast<std::uint32_t>(x * 255 / 639) << 16) |
                                                        (static_cast<std::uint32_t>(y * 200 / 479) << 8) | 0x90);
  return fixtures::writeBmp(fixtures::rgbBmp(640, 480, pixels));
}

void TextGame::run(std::initializer_list<std::string_view> lines) {
  run(std::vector<std::string>(lines.begin(), lines.end()));
}

void TextGame::run(const std::vector<std::string>& lines) {
  // The picture has to be written before the game plays, since the scenarios name it.
  folder().writeBytes("bg.bmp", backgroundPicture());
  play(lines);
}

void TextGame::clickAndRun() {
  session().click(0, 0);
  session().run();
}

// Call this only after the game has presented a frame.
const platform::FrameView& TextGame::frame() { return platform().lastFrame()->view; }

std::vector<std::string> TextGame::pageLines() {
  std::vector<std::string> lines;
  for (const std::string& line : engine().textPage.lines) lines.push_back(core::shiftJisToUtf8(line));
  return lines;
}

graphics::Rgb colourAt(const graphics::Surface& surface, int x, int y) {
  // A black pixel and a point outside give the same result, so a test for black should keep to
  // points inside.
  return graphics::readPixelColour(surface, x, y).value_or(graphics::Rgb{0, 0, 0});
}

std::vector<int> inkRows(const graphics::Surface& surface, graphics::Rect area, graphics::Rgb background) {
  std::vector<int> rows;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (!holds(surface, x, y, background)) {
        rows.push_back(y);
        // One differing pixel settles the row, so each row is listed once, in ascending order.
        break;
      }
    }
  }
  return rows;
}

std::vector<int> inkColumns(const graphics::Surface& surface, graphics::Rect area, graphics::Rgb background) {
  std::vector<int> columns;
  for (int x = area.x; x < area.x + area.width; ++x) {
    for (int y = area.y; y < area.y + area.height; ++y) {
      if (!holds(surface, x, y, background)) {
        // The loops are swapped compared with inkRows, so the list runs from left to right.
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

bool holdsColour(const graphics::Surface& surface, graphics::Rect area, graphics::Rgb colour) {
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      if (holds(surface, x, y, colour)) return true;
  return false;
}

}  // namespace testing_support
