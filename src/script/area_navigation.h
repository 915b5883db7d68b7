// Moving between the areas of a back-screen choice with the arrow keys or a
// game controller: where each area's centre lies, and which area is the next
// one in a direction. It knows no surfaces and no engine.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace script {

enum class Direction { Up, Down, Left, Right };

struct AreaPoint {
  int x = 0;
  int y = 0;
  bool operator==(const AreaPoint&) const = default;
};

// `labels` holds one byte a pixel, row after row: 0 outside every area, else
// the area's number (1-based). Element n-1 of the result is area n's centre:
// the middle of its pixels, or, when the middle falls outside the area (a
// ring, an L), the area's pixel nearest to it; nothing for an area without
// pixels.
std::vector<std::optional<AreaPoint>> areaCentres(std::span<const std::uint8_t> labels, int width, int height,
                                                  int areaCount);

// The area (1-based) to move to in `direction` from the centre of
// `current`, the area under the pointer (from the pointer itself when that
// is 0 or -1, none): of the areas whose centre lies that way, the one
// nearest along the direction with sideways distance counted twice, so that
// a press goes to the neighbour in line before a nearer one off to the side.
// 0 when no area lies that way.
int nextArea(std::span<const std::optional<AreaPoint>> centres, AreaPoint pointer, int current, Direction direction);

}  // namespace script
