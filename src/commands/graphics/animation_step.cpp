// The animation clock's step over the graphics state.
#include "commands/graphics/animation_step.h"

#include "commands/engine.h"
#include "commands/graphics/transition_steps.h"
#include "graphics/animation_state.h"
#include "graphics/pseudo_cursor.h"

namespace graphics {

TransitionStep animationStep(Engine& engine) {
  AnimationState& animations = engine.animations;
  LayerState& layers = engine.layers;
  // A random animation starts about one rest step in 35; a sound one while
  // the sound effect plays.
  const CycleInputs inputs{[&engine] { return engine.random.next() % 35 == 0; }, engine.sound.wavPlaying};
  if (animations.character.running)
    stepCharacterAnimation(animations.character, layers.characterFrame, animations.characterFrameCount, inputs);
  if (animations.foreground.running) stepForegroundAnimation(animations.foreground, layers.foregroundFrame, inputs);
  for (PartLayerId part :
       {PartLayerId::PartPicture1, PartLayerId::PartPicture2, PartLayerId::PartCharacter1, PartLayerId::PartCharacter2})
    if (animations.part(part).running) stepPartAnimation(animations.part(part), layers.part(part).frame, inputs);
  advanceCursorCycles(engine.pseudoCursor, engine.clickMark);
  for (LayerScroll& scroll : layers.scrolls)
    if (scroll.running) stepScroll(scroll);
  return advanceTransition(engine);
}

}  // namespace graphics
