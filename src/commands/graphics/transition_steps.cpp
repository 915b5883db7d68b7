// The advance of the running transition and the pictures it leaves.
#include "commands/graphics/transition_steps.h"

#include "commands/engine.h"
#include "commands/graphics/picture_files.h"
#include "commands/script/error_screen.h"
#include "core/cp932.h"
#include "graphics/pixel_operations.h"

namespace graphics {
namespace {

constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

}  // namespace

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

void advanceTransition(Engine& engine) {
  script::WaitState& wait = engine.wait;
  TransitionState& transitions = engine.transitions;
  if (wait.fadeInRunning) {
    if (++transitions.level >= 4) {
      wait.fadeInRunning = false;
      wait.clickWait = false;
      transitions.fadeActive = false;
    }
  } else if (wait.fadeOutRunning) {
    // The screen stays black: fadeActive outlasts the fade-out.
    if (--transitions.level <= 0) {
      wait.fadeOutRunning = false;
      wait.clickWait = false;
    }
  } else if (wait.overlapRunning) {
    if (++transitions.level >= 4) {
      wait.clickWait = false;
      wait.overlapRunning = false;
      applyPendingPictures(engine);
    }
  } else if (wait.wipeRunning) {
    const int step = ++transitions.wipeStep;
    if (step > static_cast<int>(transitions.wipeMaskNames.size())) {
      wait.clickWait = false;
      wait.wipeRunning = false;
      applyPendingPictures(engine);
      return;
    }
    // The mask of this step, shown by every frame until the next step.
    const std::string& name = transitions.wipeMaskNames[static_cast<std::size_t>(step - 1)];
    if (!loadPicture(engine, engine.display.surface(WorkSurface::MaskPicture), name, kScreenWidth, kScreenHeight)) {
      wait.wipeRunning = false;
      // The old layers stay; the new pictures are dropped.
      transitions.clearPending();
      script::reportScriptError(engine, core::sjis("マスクのファイル名が違います（パスも確認してください）"), name);
    }
  }
}

void stopTransitions(Engine& engine) {
  engine.wait.fadeInRunning = false;
  engine.wait.fadeOutRunning = false;
  engine.wait.overlapRunning = false;
  engine.transitions.fadeActive = false;
  engine.transitions.clearPending();
}

}  // namespace graphics
