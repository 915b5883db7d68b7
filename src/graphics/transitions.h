// Fades, overlaps and wipes: their frame steps, drawn from the transition
// state over the composed layers, and their advance on the animation clock.
#pragma once

#include <cstdint>

#include "graphics/display.h"
#include "graphics/frame_composer.h"
#include "graphics/layer_state.h"
#include "graphics/transition_state.h"

namespace graphics {

// The layer steps of the frame with the transition step over them: while a
// wipe or an overlap runs, the old layers and the new frame are drawn into
// the display's kept transition frames (a band only when what it is drawn
// from changed since it was last drawn there) and laid over the back
// surface: a wipe shows its mask between the two, an overlap blends them at
// its level. Where the new frame cannot show yet (an overlap's level 0, a
// wipe before its first mask where the old frame holds no mask colour) only
// every fourth band of it is drawn, ahead of the frames that show it.
// Otherwise the old layers go straight into the back surface.
void composeLayersAndTransition(const TransitionState& transitions, const LayerState& layers, DisplayContext& display,
                                const LayerFrameOptions& options);

// The fade step: while a fade is active the whole frame is shaded at its level.
void drawFade(const TransitionState& transitions, Surface& back);

// The picture drawn the way it lands on a layer: the mask colour everywhere,
// the bitmap at x, y, keyed with the mask colour.
Surface pendingPictureSurface(const Bitmap& bitmap, int x, int y, const PixelFormat& format, std::uint32_t maskPixel);

}  // namespace graphics
