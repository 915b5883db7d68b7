// The transitions' state machine: each step of a running fade, overlap or
// wipe on the animation clock, and what ends or stops it.
#pragma once

#include "graphics/transition_state.h"

class Engine;

namespace graphics {

enum class TransitionStep {
  // Running still, or none runs, or a wipe stopped at a mask it could not load.
  Running,
  // The transition came to its end; the click wait it set ends with it.
  Ended,
};

// One step of the running transition on the animation clock (the first of
// fade-in, fade-out, overlap, wipe that runs); an overlap or wipe that ends
// applies its pending pictures. A wipe loads its next mask here.
TransitionStep advanceTransition(Engine& engine);

// The pending pictures become their layers' pictures, each layer shown.
void applyPendingPictures(Engine& engine);

// The restart's share: fades and overlaps stopped, the screen unshaded,
// pending pictures dropped. A running wipe is left to end by itself.
void stopTransitions(TransitionState& transitions);

}  // namespace graphics
