// The layer steps of the frame, redrawn whole into the back surface every time.
#include "graphics/frame_composer.h"

#include "graphics/bitmap.h"
#include "graphics/pixel_operations.h"

namespace graphics {
namespace {

constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

void copyKeyed(const Surface& source, Surface& destination) {
  blit(source, kWholeScreen, destination, 0, 0, BlitKey::UseSourceKey);
}

void drawPartLayer(const LayerState& layers, const DisplayContext& display, PartLayerId part, Surface& destination) {
  if (!layers.shown(layerOf(part))) return;
  const PartLayer& layer = layers.part(part);
  const Rect cell{(layer.frame - 1) * kPartCellWidth, 0, kPartCellWidth, kPartCellHeight};
  blit(display.surface(stripOf(part)), cell, destination, layer.x, layer.y, BlitKey::UseSourceKey);
}

// The surface of the layer's current animation frame, or none.
const Surface* characterFrameSurface(const LayerState& layers, const DisplayContext& display) {
  constexpr WorkSurface kFrames[] = {WorkSurface::Character, WorkSurface::CharacterFrame1, WorkSurface::CharacterFrame2,
                                     WorkSurface::CharacterFrame3};
  const int frame = layers.characterFrame;
  if (frame < 0 || frame > 3) return nullptr;
  return &display.surface(kFrames[frame]);
}

const Surface* foregroundFrameSurface(const LayerState& layers, const DisplayContext& display) {
  switch (layers.foregroundFrame) {
    case 0: return &display.surface(WorkSurface::Foreground);
    case 1: return &display.surface(WorkSurface::ForegroundFrame1);
    default: return nullptr;
  }
}

void drawCharacterGroup(const LayerState& layers, const DisplayContext& display, Surface& destination) {
  if (layers.shown(LayerId::Character))
    if (const Surface* frame = characterFrameSurface(layers, display)) copyKeyed(*frame, destination);
  drawPartLayer(layers, display, PartLayerId::PartCharacter1, destination);
  drawPartLayer(layers, display, PartLayerId::PartCharacter2, destination);
}

void drawForeground(const LayerState& layers, const DisplayContext& display, Surface& destination) {
  if (const Surface* frame = foregroundFrameSurface(layers, display)) copyKeyed(*frame, destination);
}

void drawFront(const LayerState&, const DisplayContext& display, Surface& destination) {
  copyKeyed(display.surface(WorkSurface::Front), destination);
}

// Draws a layer group straight into the frame, or, when semi-transparent,
// into ScratchSurface first and blends that onto the frame.
template <typename Draw>
void drawGroup(const LayerState& layers, DisplayContext& display, const Translucency& translucency, Draw draw) {
  Surface& back = display.backSurface;
  if (!translucency.on) {
    draw(layers, display, back);
    return;
  }
  Surface& scratch = display.surface(WorkSurface::Scratch);
  const std::uint32_t mask = packColour(display.pixelFormat, layers.maskColour);
  fillRect(scratch, kWholeScreen, mask);
  draw(layers, display, scratch);
  blendSurface(back, scratch, translucency.percent, mask);
}

void drawBackground(const LayerState& layers, DisplayContext& display, bool wipeRunning) {
  Surface& back = display.backSurface;
  if (!layers.shown(LayerId::Background)) {
    fillRect(back, kWholeScreen, packColour(back.format(), 0, 0, 0));
    return;
  }
  Rgb fill = layers.maskColour;
  // While a wipe runs the fill must differ from the mask colour, which the
  // wipe uses as its transparent colour.
  if (wipeRunning) fill.b = static_cast<std::uint8_t>(fill.b > 9 ? fill.b - 10 : fill.b + 10);
  copyOverFill(display.surface(WorkSurface::Background), back, packColour(back.format(), fill));
}

// A scrolling layer's surface shows the scroll picture at its offsets,
// repeated endlessly.
void refreshScrolledSurfaces(const LayerState& layers, DisplayContext& display) {
  const WorkSurface surfaces[kScrollLayerCount] = {WorkSurface::Background, WorkSurface::Character,
                                                   WorkSurface::Foreground};
  const LayerId shown[kScrollLayerCount] = {LayerId::Background, LayerId::Character, LayerId::Foreground};
  for (std::size_t layer = 0; layer < kScrollLayerCount; ++layer) {
    const LayerScroll& scroll = layers.scrolls[layer];
    if (scroll.running && scroll.picture && layers.shown(shown[layer]))
      drawBitmapWrapped(display.surface(surfaces[layer]), *scroll.picture, scroll.x, scroll.y);
  }
}

}  // namespace

void composeLayers(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options) {
  Surface& back = display.backSurface;
  refreshScrolledSurfaces(layers, display);
  // Background, then the part pictures.
  drawBackground(layers, display, options.wipeRunning);
  drawPartLayer(layers, display, PartLayerId::PartPicture1, back);
  drawPartLayer(layers, display, PartLayerId::PartPicture2, back);
  // The character group and the foreground, each with its own semi-transparency.
  drawGroup(layers, display, layers.characterGroup, drawCharacterGroup);
  if (layers.shown(LayerId::Foreground)) drawGroup(layers, display, layers.foreground, drawForeground);
  // The highlight picture of a back-screen choice.
  if (layers.highlightShown) copyKeyed(display.surface(WorkSurface::Overlay), back);
  // The frontmost layer, unless it holds a hidden narration page.
  if (layers.shown(LayerId::Front) && !options.narrationHidden) {
    if (options.dimBehind && layers.windowBacksTranslucent) shadeRect(back, kWholeScreen, 3);
    drawGroup(layers, display, layers.front, drawFront);
  }
}

}  // namespace graphics
