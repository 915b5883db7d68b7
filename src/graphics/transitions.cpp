// The transition steps of the frame: what a fade, an overlap or a wipe
// shows in each band of the frame.
#include "graphics/transitions.h"

#include "core/cp932.h"
#include "graphics/bitmap.h"
#include "graphics/frame_composer.h"
#include "graphics/pixel_operations.h"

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

// The kept frames, made anew when the back surface's layout is not theirs.
void prepareKeptFrames(KeptTransitionFrames& kept, const Surface& back) {
  constexpr std::size_t kBands = kScreenHeight / kBandRows;
  const auto fits = [&back](const Surface& frame) {
    return frame.width() == back.width() && frame.height() == back.height() && frame.format() == back.format();
  };
  if (fits(kept.oldFrame) && fits(kept.newFrame) && kept.oldBands.size() == kBands) return;
  kept = {Surface(back.width(), back.height(), back.format()), Surface(back.width(), back.height(), back.format()),
          std::vector<std::vector<std::uint64_t>>(kBands), std::vector<std::vector<std::uint64_t>>(kBands)};
}

// Draws the band into its kept frame unless what it was drawn from there
// last time is what it would be drawn from now.
void keepBand(LayerStack band, int top, Surface& frame, std::vector<std::uint64_t>& drawnFrom,
              std::vector<std::uint64_t>& description, Surface& scratch) {
  band.describe(description);
  if (description == drawnFrom) return;
  band.draw(frame, top, scratch);
  drawnFrom.swap(description);
}

}  // namespace

void composeLayersAndTransition(const TransitionState& transitions, const LayerState& layers, DisplayContext& display,
                                const LayerFrameOptions& options) {
  if (!transitions.wipeRunning && !transitions.overlapRunning) {
    composeLayers(layers, display, options);
    return;
  }
  refreshScrolledSurfaces(layers, display);
  Surface& back = display.backSurface;
  KeptTransitionFrames& kept = display.transitionFrames;
  prepareKeptFrames(kept, back);
  Surface scratch(kScreenWidth, 1, display.pixelFormat);
  std::vector<std::uint64_t> description;
  // The wipe's mask: where it has the mask colour the new frame shows, where
  // it is black the old one stays, and its other colours are painted in.
  const Surface* wipeMask = transitions.wipeStep >= 1 ? &display.surface(WorkSurface::MaskPicture) : nullptr;
  const std::uint32_t maskColour = packColour(display.pixelFormat, layers.maskColour);
  // Band by band, so that a band drawn anew is still in the cache when it is
  // laid over the back surface.
  for (int top = 0; top < kScreenHeight; top += kBandRows) {
    const auto band = static_cast<std::size_t>(top / kBandRows);
    keepBand(layerBand(layers, display, options, top), top, kept.oldFrame, kept.oldBands[band], description, scratch);
    // An overlap's level 0 shows the old frame as composed, and so does a
    // wipe before its first mask wherever the old frame holds no pixel of
    // the mask colour. Kept, the old frame serves the transition's next
    // frames, which then draw only the new one.
    const bool newFrameShows = transitions.wipeRunning ? wipeMask || rowsHold(kept.oldFrame, top, kBandRows, maskColour)
                                                       : transitions.level > 0;
    // Every fourth band of the new frame is drawn ahead even so, which
    // spreads its drawing over the transition's first two frames.
    if (newFrameShows || band % 4 == 0)
      keepBand(newFrameBand(transitions, layers, display, top), top, kept.newFrame, kept.newBands[band], description,
               scratch);
    if (!newFrameShows) {
      blit(kept.oldFrame, Rect{0, top, kScreenWidth, kBandRows}, back, 0, top, BlitKey::Ignore);
      continue;
    }
    if (transitions.wipeRunning) {
      wipeOver(back, top, kBandRows, kept.oldFrame, kept.newFrame, wipeMask, maskColour);
    } else {
      crossFade(back, top, kBandRows, kept.oldFrame, kept.newFrame, transitions.level);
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

}  // namespace graphics
