// The transitions' state machine: each step of a running fade, overlap or
// wipe on the animation clock, and what ends or stops it.
#pragma once

class Engine;

namespace graphics {

// One step of the running transition on the animation clock (the first of
// fade-in, fade-out, overlap, wipe that runs); an overlap or wipe that ends
// applies its pending pictures. A wipe loads its next mask here.
void advanceTransition(Engine& engine);

// The pending pictures become their layers' pictures, each layer shown.
void applyPendingPictures(Engine& engine);

// The restart's share: fades and overlaps stopped, the screen unshaded,
// pending pictures dropped.
void stopTransitions(Engine& engine);

}  // namespace graphics
