// Where the 640x480 frame lands in the window's output and how a window
// point maps back to frame coordinates: letterboxed at the frame's aspect,
// by any factor or by whole factors only; and the steps that scale the frame
// into that rectangle.
#pragma once

#include "platform/platform.h"

namespace platform {

enum class FrameFit { Letterbox, WholeFactorLetterbox };

struct FramePlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The rectangle of an output of outputWidth x outputHeight pixels that shows
// a frame of frameWidth x frameHeight. Letterbox keeps the frame's aspect,
// scales by the larger factor that fits (not only whole numbers) and centres;
// WholeFactorLetterbox takes the largest whole factor that fits, and
// falls back to Letterbox when not even one whole frame fits.
FramePlacement placeFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight, FrameFit fit);

// How the frame reaches its placement: first enlarged by the whole factor
// preScale with nearest-neighbour sampling into an intermediate picture (1:
// no intermediate), then drawn into the placement, sampled linearly or not.
struct ScalingSteps {
  int preScale = 1;
  bool linear = false;
  bool operator==(const ScalingSteps&) const = default;
};

// The steps for `filter`. A placement that is a whole multiple of the frame
// is drawn with nearest-neighbour sampling whatever the filter. Sharp
// enlarges by the smallest whole factor that reaches the placement, so the
// linear step only shrinks and blends no more than one pixel at each edge;
// at most to largestTexture pixels a side (the renderer's limit), plain
// linear when not even twice fits; below one frame it is plain linear.
ScalingSteps planScaling(const FramePlacement& placement, int frameWidth, int frameHeight, ScaleFilter filter,
                         int largestTexture);

struct FramePoint {
  int x = 0;
  int y = 0;
};

// Maps a point of the placement's output to frame coordinates, rounding
// towards minus infinity so that every output pixel maps to the frame pixel
// drawn on it; points in letterbox bars give coordinates outside the frame.
FramePoint outputToFrame(const FramePlacement& placement, int frameWidth, int frameHeight, int outputX, int outputY);

}  // namespace platform
