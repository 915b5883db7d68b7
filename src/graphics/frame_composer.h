// The picture layers of the frame, bottom to top, drawn into the back surface
// from the layer state alone; the rest of the frame is drawn above them by
// the subsystems that own it.
#pragma once

#include "graphics/display.h"
#include "graphics/layer_state.h"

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

// Redraws the whole back surface: the background, the part pictures, the
// character group and the foreground (each with its semi-transparency), the
// highlight picture of a back-screen choice and the front layer.
void composeLayers(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options);

}  // namespace graphics
