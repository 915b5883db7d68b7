// The picture layers of the frame, bottom to top, drawn into the back surface
// from the layer state alone, band by band; the rest of the frame is drawn
// above them by the subsystems that own it.
#pragma once

#include <cstdint>

#include "graphics/display.h"
#include "graphics/layer_state.h"
#include "graphics/pixel_operations.h"

namespace graphics {

// What the layer steps need to know from outside the layers.
struct LayerFrameOptions {
  // A wipe is running: the background fill must differ from the mask colour.
  bool wipeRunning = false;
  // The front layer holds a narration page that the player has hidden.
  bool narrationHidden = false;
  // The narration darkens what lies behind the front layer.
  bool dimBehind = false;
};

// The layers are drawn in bands of this many screen rows, each band through
// every layer step before the next, so that its rows stay in the processor's
// cache from the first step to the last.
inline constexpr int kBandRows = 16;
static_assert(kScreenHeight % kBandRows == 0, "the bands fill the screen");

// Screen rows [top, top + rows) drawn onto a surface from its row `at`: the
// back surface's own rows, or a buffer one band high from its row 0.
struct Band {
  int top = 0;
  int rows = kBandRows;
  int at = 0;
};

// The band's rows of a whole-screen surface.
void copyLayerBand(const Surface& source, Band band, Surface& destination, BlitKey key);

// The part of a shown part layer's cell that falls into the band, keyed.
void drawPartBand(const LayerState& layers, const DisplayContext& display, PartLayerId part, Band band,
                  Surface& destination);

// Draws a layer group into the band with `draw(band, destination)`: straight,
// or, when semi-transparent, onto `scratch` (one band high, filled with the
// mask colour) first and blended from there.
template <typename Draw>
void drawGroupBand(const Translucency& translucency, std::uint32_t maskPixel, Band band, Surface& destination,
                   Surface& scratch, Draw draw) {
  if (!translucency.on) {
    draw(band, destination);
    return;
  }
  fillRect(scratch, Rect{0, 0, scratch.width(), band.rows}, maskPixel);
  draw(Band{band.top, band.rows, 0}, scratch);
  blendSurface(destination, band.at, scratch, translucency.percent, maskPixel);
}

// A scrolling layer's surface is redrawn from its picture once per frame,
// before the bands.
void refreshScrolledSurfaces(const LayerState& layers, DisplayContext& display);

// One band of the layers into the same rows of the back surface: the
// background, the part pictures, the character group and the foreground
// (each with its semi-transparency), the highlight picture of a back-screen
// choice and the front layer. `scratch` is a band-high buffer.
void composeLayerBand(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options, int top,
                      Surface& scratch);

// Redraws the whole back surface's layers.
void composeLayers(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options);

}  // namespace graphics
