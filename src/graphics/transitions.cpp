// The transition steps of the frame and their advance.
#include "graphics/transitions.h"

#include "core/cp932.h"
#include "engine.h"
#include "graphics/bitmap.h"
#include "graphics/frame_composer.h"
#include "graphics/picture_files.h"
#include "graphics/pixel_operations.h"
#include "script/error_screen.h"

namespace graphics {
namespace {

constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

void copyWhole(const Surface& source, Surface& destination, BlitKey key) {
  blit(source, kWholeScreen, destination, 0, 0, key);
}

// One layer group of the new frame: its pending picture or its surface as it
// stands, then its part layers, each keyed, with the group's semi-transparency.
struct NewFrameGroup {
  TransitionLayer layer;
  LayerId shownLayer;
  WorkSurface surface;
  const Translucency& translucency;
  bool withPartCharacters;
};

void drawGroupInto(const NewFrameGroup& group, const TransitionState& transitions, const LayerState& layers,
                   const DisplayContext& display, Surface& destination) {
  const PendingPicture& pending = transitions.pendingFor(group.layer);
  if (pending.picture) {
    copyWhole(*pending.picture, destination, BlitKey::UseSourceKey);
  } else if (layers.shown(group.shownLayer)) {
    copyWhole(display.surface(group.surface), destination, BlitKey::UseSourceKey);
  }
  if (!group.withPartCharacters) return;
  drawPartLayer(layers, display, PartLayerId::PartCharacter1, destination);
  drawPartLayer(layers, display, PartLayerId::PartCharacter2, destination);
}

bool groupDrawsAnything(const NewFrameGroup& group, const TransitionState& transitions, const LayerState& layers) {
  return transitions.pendingFor(group.layer).picture || layers.shown(group.shownLayer) ||
         (group.withPartCharacters && (layers.shown(LayerId::PartCharacter1) || layers.shown(LayerId::PartCharacter2)));
}

// The frame the transition leads to, in OverlaySurface, from the layer
// surfaces as they stand: animation frames, the back-screen highlight and
// the narration shading are not part of it.
void buildNewFrame(const TransitionState& transitions, const LayerState& layers, DisplayContext& display) {
  Surface& next = display.surface(WorkSurface::Overlay);
  const std::uint32_t mask = packColour(display.pixelFormat, layers.maskColour);
  const PendingPicture& background = transitions.pendingFor(TransitionLayer::Background);
  if (background.picture) {
    copyWhole(*background.picture, next, BlitKey::Ignore);
  } else if (layers.shown(LayerId::Background)) {
    copyWhole(display.surface(WorkSurface::Background), next, BlitKey::Ignore);
  } else {
    fillRect(next, kWholeScreen, packColour(display.pixelFormat, 0, 0, 0));
  }
  drawPartLayer(layers, display, PartLayerId::PartPicture1, next);
  drawPartLayer(layers, display, PartLayerId::PartPicture2, next);

  const NewFrameGroup groups[] = {
      {TransitionLayer::Character, LayerId::Character, WorkSurface::Character, layers.characterGroup, true},
      {TransitionLayer::Foreground, LayerId::Foreground, WorkSurface::Foreground, layers.foreground, false},
      {TransitionLayer::Front, LayerId::Front, WorkSurface::Front, layers.front, false},
  };
  for (const NewFrameGroup& group : groups) {
    // A group with nothing to draw would copy a surface of mask colour only.
    if (!groupDrawsAnything(group, transitions, layers)) continue;
    if (!group.translucency.on) {
      // Keyed copies straight onto the frame give what a keyed copy of the
      // group drawn on a mask-coloured surface would.
      drawGroupInto(group, transitions, layers, display, next);
      continue;
    }
    Surface& scratch = display.surface(WorkSurface::Scratch);
    fillRect(scratch, kWholeScreen, mask);
    drawGroupInto(group, transitions, layers, display, scratch);
    blendSurface(next, scratch, group.translucency.percent, mask);
  }
}

// The wipe's frame: the new frame wherever the mask has the mask colour, the
// old one where it is black, and the mask's other colours painted in. One
// pass over the frame does what copying the old frame aside, painting the
// mask over it keyed black and copying it keyed over the new frame would.
void wipeFrame(const TransitionState& transitions, const LayerState& layers, DisplayContext& display) {
  const Surface* mask = transitions.wipeStep >= 1 ? &display.surface(WorkSurface::MaskPicture) : nullptr;
  wipeOver(display.backSurface, display.surface(WorkSurface::Overlay), mask,
           packColour(display.pixelFormat, layers.maskColour));
}

}  // namespace

void drawTransitionStep(const TransitionState& transitions, const LayerState& layers, DisplayContext& display,
                        const TransitionFrame& frame) {
  if (frame.wipeRunning) {
    buildNewFrame(transitions, layers, display);
    wipeFrame(transitions, layers, display);
  } else if (frame.overlapRunning && transitions.level > 0) {
    // At level 0 the frame is the old one as composed.
    buildNewFrame(transitions, layers, display);
    Surface& back = display.backSurface;
    crossFade(back, back, display.surface(WorkSurface::Overlay), transitions.level);
  }
}

void drawFade(const TransitionState& transitions, Surface& back) {
  if (transitions.fadeActive) shadeRect(back, kWholeScreen, transitions.level);
}

Surface pendingPictureSurface(const Bitmap& bitmap, int x, int y, const PixelFormat& format, std::uint32_t maskPixel) {
  Surface picture(kScreenWidth, kScreenHeight, format);
  drawBitmapAt(picture, maskPixel, bitmap, x, y);
  picture.setColourKey(maskPixel);
  return picture;
}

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
    copyWhole(*pending.picture, engine.display.surface(target.surface), BlitKey::Ignore);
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
