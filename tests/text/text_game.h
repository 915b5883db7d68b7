// Headless games for the text tests: a plain-mode game with a background
// picture, and reads of window surfaces and the frame.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/display.h"
#include "graphics/surface.h"
#include "support/game_run.h"

namespace testing_support {

class TextGame : public GameRun {
 public:
  // Writes "bg.bmp" (a gradient with a grid) beside start.txt, starts and
  // runs until the game waits.
  void run(std::initializer_list<std::string_view> lines);
  void run(const std::vector<std::string>& lines);
  // A click, then the game runs until it waits again.
  void clickAndRun();
  // The last presented frame.
  const platform::FrameView& frame();

  const graphics::Surface& surface(graphics::WorkSurface which) { return engine().display.surface(which); }
  // The text lines on the current page (UTF-8).
  std::vector<std::string> pageLines();
};

// Rows of a rectangle of the surface that hold a pixel other than `background`.
std::vector<int> inkRows(const graphics::Surface& surface, graphics::Rect area, graphics::Rgb background);
// The same for columns.
std::vector<int> inkColumns(const graphics::Surface& surface, graphics::Rect area, graphics::Rgb background);
// Whether any pixel of the rectangle has exactly this colour.
bool holdsColour(const graphics::Surface& surface, graphics::Rect area, graphics::Rgb colour);
// 8-bit colour of a pixel (black outside).
graphics::Rgb colourAt(const graphics::Surface& surface, int x, int y);

std::string backgroundPicture();

}  // namespace testing_support
