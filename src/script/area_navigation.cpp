// Area centres from a label map and the next area in a direction.
#include "script/area_navigation.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace script {
namespace {

// The sums are 64-bit because adding up the coordinates of a large area's pixels can exceed an
// int.
struct PixelSum {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t count = 0;
};

// The offset from `from` to `to` along the direction and across it.
struct Offset {
  int along = 0;
  int across = 0;
};

// Screen y grows downwards, so Up negates dy. From (100,100) to (130,40), Up gives along 60 and
// across 30, while Down gives along -60, which nextArea() discards.
Offset offsetIn(Direction direction, AreaPoint from, AreaPoint to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  switch (direction) {
    case Direction::Up: return {-dy, std::abs(dx)};
    case Direction::Down: return {dy, std::abs(dx)};
    case Direction::Left: return {-dx, std::abs(dy)};
    case Direction::Right: break;
  }
  return {dx, std::abs(dy)};
}

std::int64_t squaredDistance(int x, int y, AreaPoint point) {
  const std::int64_t dx = x - point.x;
  const std::int64_t dy = y - point.y;
  return dx * dx + dy * dy;
}

}  // namespace

// `labels` must hold at least width * height bytes; this is not checked here. A negative areaCount
// is taken as 0 and gives an empty result.
std::vector<std::optional<AreaPoint>> areaCentres(std::span<const std::uint8_t> labels, int width, int height,
                                                  int areaCount) {
  std::vector<PixelSum> sums(static_cast<std::size_t>(std::max(areaCount, 0)));
  auto labelAt = [&](int x, int y) {
    return labels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int label = labelAt(x, y);
      // Keeps the index below within sums: 0 is background, and numbers above areaCount have no
      // slot.
      if (label < 1 || label > areaCount) continue;
      PixelSum& sum = sums[static_cast<std::size_t>(label - 1)];
      sum.x += x;
      sum.y += y;
      ++sum.count;
    }
  std::vector<std::optional<AreaPoint>> centres(sums.size());
  for (std::size_t index = 0; index < sums.size(); ++index) {
    const PixelSum& sum = sums[index];
    if (sum.count == 0) continue;
    // The division drops the fraction, so pixels at x 0 and 3 give 1. An average lies between its
    // smallest and largest pixel, so the point is inside the map and labelAt() may read it.
    const AreaPoint middle{static_cast<int>(sum.x / sum.count), static_cast<int>(sum.y / sum.count)};
    const auto label = static_cast<std::uint8_t>(index + 1);
    if (labelAt(middle.x, middle.y) == label) {
      centres[index] = middle;
      continue;
    }
    // The strict comparison below keeps the first of equally near pixels: the topmost, then the
    // leftmost.
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (labelAt(x, y) == label && squaredDistance(x, y, middle) < nearest) {
          nearest = squaredDistance(x, y, middle);
          centres[index] = AreaPoint{x, y};
        }
  }
  return centres;
}

int nextArea(std::span<const std::optional<AreaPoint>> centres, AreaPoint pointer, int current, Direction direction) {
  const bool onArea = current >= 1 && current <= static_cast<int>(centres.size()) &&
                      centres[static_cast<std::size_t>(current - 1)].has_value();
  // The pointer also stands in when the current area has no pixels and therefore no centre.
  const AreaPoint from = onArea ? *centres[static_cast<std::size_t>(current - 1)] : pointer;
  int best = 0;
  std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
  for (std::size_t index = 0; index < centres.size(); ++index) {
    const int area = static_cast<int>(index) + 1;
    if (!centres[index] || area == current) continue;
    const Offset offset = offsetIn(direction, from, *centres[index]);
    // Drops areas behind the start and those exactly level with it.
    if (offset.along <= 0) continue;
    // For example, an area 100 ahead in line scores 100 and beats one 60 ahead but 30 aside, which
    // scores 120. On a tie the lower area number stays.
    const std::int64_t score = std::int64_t{offset.along} + 2 * std::int64_t{offset.across};
    if (score < bestScore) {
      bestScore = score;
      best = area;
    }
  }
  return best;
}

}  // namespace script
