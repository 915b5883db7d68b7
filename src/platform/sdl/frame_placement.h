// Where the 640x480 frame lands in the window's output and how a window
// point maps back to frame coordinates: letterboxed at the frame's aspect,
// by any factor or by whole factors only.
#pragma once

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

struct FramePoint {
  int x = 0;
  int y = 0;
};

// Maps a point of the placement's output to frame coordinates, rounding
// towards minus infinity so that every output pixel maps to the frame pixel
// drawn on it; points in letterbox bars give coordinates outside the frame.
FramePoint outputToFrame(const FramePlacement& placement, int frameWidth, int frameHeight, int outputX, int outputY);

}  // namespace platform
