// The 640x480 display: back surface, pixel format and the 25 work surfaces
// every picture, window and transition draws into.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/pixel_format.h"
#include "graphics/surface.h"

namespace graphics {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// In creation order.
enum class WorkSurface {
  Background,
  Character,
  Foreground,
  SpeechWindow,
  SpeechFrame,
  ChoiceWindow,
  ChoiceFrame,
  ChoiceBar,
  VariableWindow,
  CharacterFrame1,
  CharacterFrame2,
  CharacterFrame3,
  ForegroundFrame1,
  Front,
  Scratch,
  Overlay,
  PartPicture1,
  PartPicture2,
  PartCharacter1,
  PartCharacter2,
  ChoiceMap,
  ClickMark,
  MaskPicture,
  Cursor,
  CursorOver,
};
inline constexpr std::size_t kWorkSurfaceCount = 25;

// Which colour a surface's source key is.
enum class SurfaceKey { MaskColour, White, Black, None };

struct WorkSurfaceLayout {
  WorkSurface surface;
  const char* name;
  int width;
  int height;
  SurfaceKey key;
};
extern const std::array<WorkSurfaceLayout, kWorkSurfaceCount> kWorkSurfaceLayouts;

// The old and the new frame of a running overlap or wipe, kept between its
// frames band by band with the description of what each band was drawn from
// (LayerStack::describe), so that a band whose layers stayed as they were is
// not drawn again.
struct KeptTransitionFrames {
  Surface oldFrame;
  Surface newFrame;
  // Indexed by band; empty for a band not drawn yet.
  std::vector<std::vector<std::uint64_t>> oldBands;
  std::vector<std::vector<std::uint64_t>> newBands;
};

struct DisplayContext {
  bool open = false;
  bool windowed = true;
  int colourDepth = 16;
  PixelFormat pixelFormat = PixelFormat::rgb565();
  Surface backSurface;
  std::array<Surface, kWorkSurfaceCount> workSurfaces;
  // Set by the last readPixelColour through the display.
  Rgb lastReadColour;
  // Something the frame shows may have changed since a held pass last
  // composed it; see markFrameChanged.
  bool frameChanged = true;
  // The frame presented last, byte for byte.
  std::vector<std::uint8_t> presentedPixels;
  // Made by the first overlap or wipe, kept from one to the next.
  KeptTransitionFrames transitionFrames;

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("colourDepth", colourDepth);
    visit("windowed", windowed);
  }

  Surface& surface(WorkSurface which) { return workSurfaces[static_cast<std::size_t>(which)]; }
  const Surface& surface(WorkSurface which) const { return workSurfaces[static_cast<std::size_t>(which)]; }
};

// The back surface and the pixel format for the chosen depth; at 16 bits the
// layout is 5-6-5 unless `layout16` says otherwise.
void createBackSurface(DisplayContext& display, const PixelFormat& layout16);
void createWorkSurfaces(DisplayContext& display);
// Keys: the mask colour for mask-keyed surfaces, white and black for the fixed ones.
void applyColourKeys(DisplayContext& display, int r, int g, int b);
// Releases the work surfaces from the last to the first, then the back
// surface; the kept transition frames go too.
void releaseSurfaces(DisplayContext& display);

// Notes that what the frame shows may have changed, so that the next held
// pass composes it again. The shell marks every pass that handles input, runs
// a scenario line or steps the animation clock; anything else that changes
// the picture outside those marks it itself.
void markFrameChanged(DisplayContext& display);
// True once after the frame was marked changed; clears the mark.
bool takeFrameChange(DisplayContext& display);
// True when the back surface holds exactly the frame presented last.
bool frameOnScreen(const DisplayContext& display);

}  // namespace graphics
