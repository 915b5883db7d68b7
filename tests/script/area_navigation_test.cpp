// The arrow keys' way through a back-screen choice: area centres from label
// maps drawn as text, and the next area for each direction.
#include "script/area_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script {
namespace {

// A layout drawn one character a pixel: '.' for no area, '1' to '9' the
// areas.
struct Layout {
  std::vector<std::uint8_t> labels;
  int width = 0;
  int height = 0;
};

Layout layoutOf(const std::vector<std::string>& rows) {
  Layout layout;
  layout.height = static_cast<int>(rows.size());
  layout.width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows)
    for (const char cell : row) layout.labels.push_back(cell == '.' ? 0 : static_cast<std::uint8_t>(cell - '0'));
  return layout;
}

TEST(AreaCentresTest, MiddleOfEachAreaOrItsNearestPixel) {
  const Layout layout = layoutOf({
      "111....22222",
      "111....2...2",
      "111....2...2",
      ".......22222",
      "3..........."});
  const auto centres = areaCentres(layout.labels, layout.width, layout.height, 4);
  ASSERT_EQ(centres.size(), 4U);
  EXPECT_EQ(centres[0], (AreaPoint{1, 1}));
  // The ring's middle (9, 1) is empty: (9, 0) is the ring's pixel nearest it.
  EXPECT_EQ(centres[1], (AreaPoint{9, 0}));
  EXPECT_EQ(centres[2], (AreaPoint{0, 4}));
  EXPECT_FALSE(centres[3].has_value()) << "area 4 has no pixels";
}

TEST(NextAreaTest, ArrowsGoToTheNeighbourInThatDirection) {
  struct Case {
    const char* label;
    std::vector<std::string> rows;
    int current;
    AreaPoint pointer;
    Direction direction;
    int expected;
  } const cases[] = {
      // Three title buttons, one above the other.
      {"column down", {"..11..", "......", "..22..", "......", "..33.."}, 1, {}, Direction::Down, 2},
      {"column down again", {"..11..", "......", "..22..", "......", "..33.."}, 2, {}, Direction::Down, 3},
      {"column end", {"..11..", "......", "..22..", "......", "..33.."}, 3, {}, Direction::Down, 0},
      {"column up", {"..11..", "......", "..22..", "......", "..33.."}, 3, {}, Direction::Up, 2},
      {"column has no right", {"..11..", "......", "..22..", "......", "..33.."}, 2, {}, Direction::Right, 0},
      // From the pointer at the corner, nothing chosen yet: the first below.
      {"pointer above all", {"......", "..11..", "......", "..22.."}, 0, {0, 0}, Direction::Down, 1},
      {"pointer off every area", {"..11..", "......", "..22..", "......", "..33.."}, -1, {3, 3}, Direction::Up, 2},
      // A grid: across goes along the row, not to the nearer diagonal.
      {"grid right", {"1..2....3", ".........", ".4......."}, 1, {}, Direction::Right, 2},
      {"grid down", {"1..2....3", ".........", ".4......."}, 1, {}, Direction::Down, 4},
      {"grid left", {"1..2....3", ".........", ".4......."}, 3, {}, Direction::Left, 2},
      {"grid up from below", {"1..2....3", ".........", ".4......."}, 4, {}, Direction::Up, 1},
      // In line but far beats near but off to the side.
      {"in line first", {"...3......", "..........", "......2..."}, 0, {0, 2}, Direction::Right, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Layout layout = layoutOf(c.rows);
    const auto centres = areaCentres(layout.labels, layout.width, layout.height, 4);
    EXPECT_EQ(nextArea(centres, c.pointer, c.current, c.direction), c.expected);
  }
}

}  // namespace
}  // namespace script
