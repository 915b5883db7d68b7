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

// One layer group of the new frame: its pending picture or its surface as it
// stands, then its part layers, each keyed, with the group's semi-transparency.
struct NewFrameGroup {
  TransitionLayer layer;
  LayerId shownLayer;
  WorkSurface surface;
  const Translucency& translucency;
  bool withPartCharacters;
};

// Rows [top, top + kBandRows) of the frame the transition leads to, from
// the layer surfaces as they stand: animation frames, the back-screen
// highlight and the narration shading are not part of it.
LayerStack newFrameBand(const TransitionState& transitions, const LayerState& layers, const DisplayContext& display,
                        int top) {
  LayerStack stack(top, kBandRows);
  const PendingPicture& background = transitions.pendingFor(TransitionLayer::Background);
  if (background.picture) {
    stack.layer(*background.picture, BlitKey::Ignore);
  } else if (layers.shown(LayerId::Background)) {
    stack.layer(display.surface(WorkSurface::Background), BlitKey::Ignore);
  } else {
    stack.fill(packColour(display.pixelFormat, 0, 0, 0));
  }
  stack.part(layers, display, PartLayerId::PartPicture1);
  stack.part(layers, display, PartLayerId::PartPicture2);

  const NewFrameGroup groups[] = {
      {TransitionLayer::Character, LayerId::Character, WorkSurface::Character, layers.characterGroup, true},
      {TransitionLayer::Foreground, LayerId::Foreground, WorkSurface::Foreground, layers.foreground, false},
      {TransitionLayer::Front, LayerId::Front, WorkSurface::Front, layers.front, false},
  };
  const std::uint32_t mask = packColour(display.pixelFormat, layers.maskColour);
  for (const NewFrameGroup& group : groups) {
    stack.beginGroup(group.translucency, mask);
    const PendingPicture& pending = transitions.pendingFor(group.layer);
    if (pending.picture) {
      stack.layer(*pending.picture, BlitKey::UseSourceKey);
    } else if (layers.shown(group.shownLayer)) {
      stack.layer(display.surface(group.surface), BlitKey::UseSourceKey);
    }
    if (group.withPartCharacters) {
      stack.part(layers, display, PartLayerId::PartCharacter1);
      stack.part(layers, display, PartLayerId::PartCharacter2);
    }
    stack.endGroup();
  }
  return stack;
}

}  // namespace

void composeLayersAndTransition(const TransitionState& transitions, const LayerState& layers, DisplayContext& display,
                                const LayerFrameOptions& options, const TransitionFrame& frame) {
  // At level 0 an overlap shows the old frame as composed.
  const bool overlap = !frame.wipeRunning && frame.overlapRunning && transitions.level > 0;
  if (!frame.wipeRunning && !overlap) {
    composeLayers(layers, display, options);
    return;
  }
  refreshScrolledSurfaces(layers, display);
  Surface next(kScreenWidth, 1, display.pixelFormat);
  Surface scratch(kScreenWidth, 1, display.pixelFormat);
  // The wipe's mask: where it has the mask colour the new frame shows, where
  // it is black the old one stays, and its other colours are painted in.
  const Surface* wipeMask = transitions.wipeStep >= 1 ? &display.surface(WorkSurface::MaskPicture) : nullptr;
  const std::uint32_t maskColour = packColour(display.pixelFormat, layers.maskColour);
  Surface& back = display.backSurface;
  // Each row of the old frame and the same row of the new one are built
  // side by side and laid together at once, so the layer rows both read and
  // the two rows themselves are still in the cache.
  for (int top = 0; top < kScreenHeight; top += kBandRows) {
    LayerStack oldRows = layerBand(layers, display, options, top);
    LayerStack newRows = newFrameBand(transitions, layers, display, top);
    for (int y = top; y < top + kBandRows; ++y) {
      oldRows.drawRow(back, y, scratch);
      newRows.drawRow(next, 0, scratch);
      if (frame.wipeRunning) {
        wipeOver(back, y, next, wipeMask, maskColour);
      } else {
        crossFade(back, y, next, transitions.level);
      }
    }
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
