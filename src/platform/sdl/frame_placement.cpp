// Frame placement in the window (letterboxed) and the mapping of
// window points back to frame coordinates.
#include "platform/sdl/frame_placement.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Floor division for a positive divisor; window points left of or above a
// letterboxed frame are negative.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}

}  // namespace

FramePlacement placeFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight, FrameFit fit) {
  if (outputWidth <= 0 || outputHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return {};
  if (fit == FrameFit::WholeFactorLetterbox) {
    const int factor = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    if (factor >= 1) {
      const int width = frameWidth * factor;
      const int height = frameHeight * factor;
      return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
    }
  }
  // Compare outputWidth / frameWidth with outputHeight / frameHeight without
  // floating point so that exact aspects give exact rectangles.
  const std::int64_t widthByHeight = std::int64_t{outputWidth} * frameHeight;
  const std::int64_t heightByWidth = std::int64_t{outputHeight} * frameWidth;
  FramePlacement placement;
  if (widthByHeight > heightByWidth) {
    // Wider than the frame: bars left and right.
    placement.height = outputHeight;
    placement.width = static_cast<int>(heightByWidth / frameHeight);
  } else {
    // Taller (or equal): bars above and below.
    placement.width = outputWidth;
    placement.height = static_cast<int>(widthByHeight / frameWidth);
  }
  placement.x = (outputWidth - placement.width) / 2;
  placement.y = (outputHeight - placement.height) / 2;
  return placement;
}

ScalingSteps planScaling(const FramePlacement& placement, int frameWidth, int frameHeight, ScaleFilter filter,
                         int largestTexture) {
  if (placement.width <= 0 || placement.height <= 0 || frameWidth <= 0 || frameHeight <= 0) return {};
  const bool whole = placement.width % frameWidth == 0 && placement.height % frameHeight == 0 &&
                     placement.width / frameWidth == placement.height / frameHeight;
  if (whole || filter == ScaleFilter::Nearest) return {1, false};
  if (filter == ScaleFilter::Smooth) return {1, true};
  auto ceilingFactor = [](int size, int frameSize) { return (size + frameSize - 1) / frameSize; };
  const int wanted = std::max(ceilingFactor(placement.width, frameWidth), ceilingFactor(placement.height, frameHeight));
  const int fits = std::max(1, std::min(largestTexture / frameWidth, largestTexture / frameHeight));
  return {std::min(wanted, fits), true};
}

FramePoint outputToFrame(const FramePlacement& placement, int frameWidth, int frameHeight, int outputX, int outputY) {
  if (placement.width <= 0 || placement.height <= 0) return {};
  const std::int64_t x = floorDivide(std::int64_t{outputX - placement.x} * frameWidth, placement.width);
  const std::int64_t y = floorDivide(std::int64_t{outputY - placement.y} * frameHeight, placement.height);
  return {static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace platform
