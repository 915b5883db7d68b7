// One step of the animation clock: everything that moves with time while the
// scenario waits, except typed text, which the text windows step themselves.
#pragma once

#include "commands/graphics/transition_steps.h"

class Engine;

namespace graphics {

// In order: the character animation, the foreground animation, the part
// animations, the click-mark and cursor cycles, the scrolls, then the
// running transition, whose step is returned.
TransitionStep animationStep(Engine& engine);

}  // namespace graphics
