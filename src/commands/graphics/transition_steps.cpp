// The advance of the running transition and the pictures it leaves.
#include "commands/graphics/transition_steps.h"

#include "commands/engine.h"
#include "commands/graphics/game_pictures.h"
#include "commands/script/error_screen.h"
#include "core/cp932.h"
#include "graphics/pixel_operations.h"

namespace graphics {
namespace {

// Moves the running screen transition one step per call and, when an overlap or wipe ends, copies
// the waiting pictures onto their layers. All of it works on engine.transitions: the running flags
// choose the branch, level counts fades and overlaps, and wipeStep counts the masks of a wipe.
// Pending pictures wait there until the last step applies them, or until a failed mask or a stop
// drops them.
constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

}  // namespace

// A layer with nothing pending keeps its surface, visibility, scroll and animation. Each applied
// picture is released at once, so a second call changes nothing.
void applyPendingPictures(Engine& engine) {
  TransitionState& transitions = engine.transitions;
  LayerState& layers = engine.layers;
  const struct {
    TransitionLayer layer;
    LayerId shown;
    WorkSurface surface;
  } targets[] = {
      {TransitionLayer::Background, LayerId::Background, WorkSurface::Background},
      {TransitionLayer::Character, LayerId::Character, WorkSurface::Character},
      {TransitionLayer::Foreground, LayerId::Foreground, WorkSurface::Foreground},
      {TransitionLayer::Front, LayerId::Front, WorkSurface::Front},
  };
  for (const auto& target : targets) {
    PendingPicture& pending = transitions.pendingFor(target.layer);
    if (!pending.picture) continue;
    blit(*pending.picture, kWholeScreen, engine.display.surface(target.surface), 0, 0, BlitKey::Ignore);
    pending.picture.reset();
    layers.setShown(target.shown, true);
    // A replaced layer also loses the movement of its old picture. The front layer has none to
    // stop here; the text window gives up its surface instead.
    switch (target.layer) {
      case TransitionLayer::Background: stopScroll(layers.scroll(ScrollLayer::Background)); break;
      case TransitionLayer::Character:
        stopScroll(layers.scroll(ScrollLayer::Character));
        switchCharacterAnimationOff(engine.animations, layers);
        break;
      case TransitionLayer::Foreground:
        stopScroll(layers.scroll(ScrollLayer::Foreground));
        switchForegroundAnimationOff(engine.animations, layers);
        break;
      case TransitionLayer::Front: text::releaseFrontSurface(engine.textWindow); break;
    }
  }
}

TransitionStep advanceTransition(Engine& engine) {
  TransitionState& transitions = engine.transitions;
  if (transitions.fadeInRunning) {
    // From level 0 three calls return Running and the fourth, reaching 4, returns Ended.
    if (++transitions.level >= 4) {
      transitions.fadeInRunning = false;
      transitions.fadeActive = false;
      return TransitionStep::Ended;
    }
  } else if (transitions.fadeOutRunning) {
    // The screen stays black: fadeActive outlasts the fade-out.
    if (--transitions.level <= 0) {
      transitions.fadeOutRunning = false;
      return TransitionStep::Ended;
    }
  } else if (transitions.overlapRunning) {
    if (++transitions.level >= 4) {
      transitions.overlapRunning = false;
      applyPendingPictures(engine);
      return TransitionStep::Ended;
    }
  } else if (transitions.wipeRunning) {
    const int step = ++transitions.wipeStep;
    // Steps count from 1, masks from 0: with three names, steps 1 to 3 load masks 0 to 2 and step
    // 4 ends the wipe. An empty list ends at the first step.
    if (step > static_cast<int>(transitions.wipeMaskNames.size())) {
      transitions.wipeRunning = false;
      applyPendingPictures(engine);
      return TransitionStep::Ended;
    }
    // The mask of this step, shown by every frame until the next step.
    const std::string& name = transitions.wipeMaskNames[static_cast<std::size_t>(step - 1)];
    if (!loadPicture(gamePictures(engine), engine.display.surface(WorkSurface::MaskPicture), name, kScreenWidth,
                     kScreenHeight)) {
      transitions.wipeRunning = false;
      // The old layers stay; the new pictures are dropped.
      transitions.clearPending();
      script::reportScriptError(engine, core::sjis("マスクのファイル名が違います（パスも確認してください）"), name);
    }
  }
  return TransitionStep::Running;
}

// wipeRunning is not touched, so a wipe still under way loses its pending pictures and its end
// then leaves the layers as they are.
void stopTransitions(TransitionState& transitions) {
  transitions.fadeInRunning = false;
  transitions.fadeOutRunning = false;
  transitions.overlapRunning = false;
  transitions.fadeActive = false;
  transitions.clearPending();
}

}  // namespace graphics
