// Headless games with picture files for the layer tests: a plain-mode game
// folder, the fixture pictures, and the reports decoded to UTF-8.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/game_run.h"

namespace testing_support {

class PictureGame : public GameRun {
 public:
  // Writes start.txt and starts in plain mode, full screen at 16 or 24 bits;
  // nothing runs yet.
  bool start(std::initializer_list<std::string_view> lines, int colourDepth = 16);
  bool start(const std::vector<std::string>& lines, int colourDepth = 16);
  // The same, then runs until the game waits.
  bool run(std::initializer_list<std::string_view> lines, int colourDepth = 16);
  bool run(const std::vector<std::string>& lines, int colourDepth = 16);
};

// Fixture pictures as bitmap files.
// 640x480: red rising to the right, green downwards, a grid every 40 pixels.
std::string backgroundBmp();
// 200x300: coloured bands every 20 columns on a white (transparent) field,
// with a black outline.
std::string characterBmp();
// 640x160: three 210x160 cells (red, green, blue, each with its number of
// white bars) and magenta in the last 10 columns, which no cell shows.
std::string stripBmp();
// A solid 640x480 colour.
std::string solidBmp(std::uint32_t rgb, int width = 640, int height = 480);

}  // namespace testing_support
