// Picture games and fixture pictures for the layer tests.
#include "picture_game.h"

#include "bmp_writer.h"
#include "core/cp932.h"

namespace testing_support {

// Starts games on a scenario given as lines and draws the bitmap pictures they show. The overloads
// taking a brace list copy it into strings and forward to the vector ones, where the scenario file
// is written before the game starts and the session then runs if asked. The pictures are computed
// pixel by pixel from a colour rule and turned into the bytes of a bitmap file, which the caller
// stores in the game folder.
bool PictureGame::start(std::initializer_list<std::string_view> lines, int colourDepth) {
  return start(std::vector<std::string>(lines.begin(), lines.end()), colourDepth);
}

bool PictureGame::start(const std::vector<std::string>& lines, int colourDepth) {
  folder().writeScenario("start.txt", lines);
  using platform::MessageAnswer;
  // The third answer picks the colour depth: 24 gives Yes, and every other value gives No.
  return GameRun::start(
      {MessageAnswer::Ok, MessageAnswer::Ok, colourDepth == 24 ? MessageAnswer::Yes : MessageAnswer::No});
}

bool PictureGame::run(std::initializer_list<std::string_view> lines, int colourDepth) {
  return run(std::vector<std::string>(lines.begin(), lines.end()), colourDepth);
}

bool PictureGame::run(const std::vector<std::string>& lines, int colourDepth) {
  if (!start(lines, colourDepth)) return false;
  session().run();
  return true;
}

namespace {

// Takes a plain function pointer, so the rules passed in must be lambdas without captures. Pixels
// are gathered row by row, top row first.
std::string pictureOf(int width, int height, std::uint32_t (*colourAt)(int, int)) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(colourAt(x, y));
  return fixtures::writeBmp(fixtures::rgbBmp(width, height, pixels));
}

}  // namespace

std::string backgroundBmp() {
  return pictureOf(640, 480, [](int x, int y) -> std::uint32_t {
    if (x % 40 == 0 || y % 40 == 0) return 0x303030;
    // Dividing by the last column and row makes the ramps end at full strength: pixel (639, 479)
    // is 0xFFFF60.
    return (static_cast<std::uint32_t>(x * 255 / 639) << 16) | (static_cast<std::uint32_t>(y * 255 / 479) << 8) | 0x60;
  });
}

std::string characterBmp() {
  return pictureOf(200, 300, [](int x, int y) -> std::uint32_t {
    if (x < 10 || x >= 190 || y < 10 || y >= 290) return 0xFFFFFF;
    if (x < 12 || x >= 188 || y < 12 || y >= 288) return 0x000000;
    constexpr std::uint32_t kBands[] = {0xE02020, 0xE0A020, 0x20A020, 0x2080E0, 0x8020E0};
    return kBands[(x / 20) % 5];
  });
}

std::string stripBmp() {
  return pictureOf(640, 160, [](int x, int y) -> std::uint32_t {
    // Must come before the cell is worked out: column 630 would give cell 3, past the end of the
    // three colours.
    if (x >= 630) return 0xFF00FF;
    const int cell = x / 210;
    const int inCell = x % 210;
    // Cell n carries n white bars near its top.
    if (y >= 20 && y < 40 && inCell >= 20 && inCell < 20 + 40 * (cell + 1) && (inCell - 20) % 40 < 25) return 0xFFFFFF;
    constexpr std::uint32_t kCells[] = {0xC03030, 0x30C030, 0x3030C0};
    return kCells[cell];
  });
}

std::string solidBmp(std::uint32_t rgb, int width, int height) {
  return fixtures::writeBmp(
      fixtures::rgbBmp(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), rgb)));
}

}  // namespace testing_support
