// The layer steps of the frame, redrawn whole into the back surface every
// time, one band of rows after another.
#include "graphics/frame_composer.h"

#include "graphics/bitmap.h"

namespace graphics {

void copyLayerBand(const Surface& source, Band band, Surface& destination, BlitKey key) {
  blit(source, Rect{0, band.top, kScreenWidth, band.rows}, destination, 0, band.at, key);
}

void drawPartBand(const LayerState& layers, const DisplayContext& display, PartLayerId part, Band band,
                  Surface& destination) {
  if (!layers.shown(layerOf(part))) return;
  const PartLayer& layer = layers.part(part);
  // The cell's rows in the band, worked out in 64 bits: a scenario may
  // place a part layer anywhere.
  const long long cellTop = static_cast<long long>(band.top) - layer.y;
  if (cellTop >= kPartCellHeight || cellTop + band.rows <= 0) return;
  const Rect cell{(layer.frame - 1) * kPartCellWidth, static_cast<int>(cellTop), kPartCellWidth, band.rows};
  blit(display.surface(stripOf(part)), cell, destination, layer.x, band.at, BlitKey::UseSourceKey);
}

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

namespace {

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

void drawBackgroundBand(const LayerState& layers, const DisplayContext& display, bool wipeRunning, Band band,
                        Surface& back) {
  if (!layers.shown(LayerId::Background)) {
    fillRect(back, Rect{0, band.at, kScreenWidth, band.rows}, packColour(back.format(), 0, 0, 0));
    return;
  }
  Rgb fill = layers.maskColour;
  // While a wipe runs the fill must differ from the mask colour, which the
  // wipe uses as its transparent colour.
  if (wipeRunning) fill.b = static_cast<std::uint8_t>(fill.b > 9 ? fill.b - 10 : fill.b + 10);
  copyOverFill(display.surface(WorkSurface::Background), Rect{0, band.top, kScreenWidth, band.rows}, back, 0, band.at,
               packColour(back.format(), fill));
}

}  // namespace

void composeLayerBand(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options, int top,
                      Surface& scratch) {
  Surface& back = display.backSurface;
  const Band band{top, kBandRows, top};
  const std::uint32_t mask = packColour(display.pixelFormat, layers.maskColour);
  // Background, then the part pictures.
  drawBackgroundBand(layers, display, options.wipeRunning, band, back);
  drawPartBand(layers, display, PartLayerId::PartPicture1, band, back);
  drawPartBand(layers, display, PartLayerId::PartPicture2, band, back);
  // The character group and the foreground, each with its own
  // semi-transparency; a group with nothing shown would blend mask colour
  // only.
  const Surface* character = layers.shown(LayerId::Character) ? characterFrameSurface(layers, display) : nullptr;
  if (character || layers.shown(LayerId::PartCharacter1) || layers.shown(LayerId::PartCharacter2))
    drawGroupBand(layers.characterGroup, mask, band, back, scratch, [&](Band rows, Surface& destination) {
      if (character) copyLayerBand(*character, rows, destination, BlitKey::UseSourceKey);
      drawPartBand(layers, display, PartLayerId::PartCharacter1, rows, destination);
      drawPartBand(layers, display, PartLayerId::PartCharacter2, rows, destination);
    });
  if (layers.shown(LayerId::Foreground))
    if (const Surface* foreground = foregroundFrameSurface(layers, display))
      drawGroupBand(layers.foreground, mask, band, back, scratch, [&](Band rows, Surface& destination) {
        copyLayerBand(*foreground, rows, destination, BlitKey::UseSourceKey);
      });
  // The highlight picture of a back-screen choice.
  if (layers.highlightShown) copyLayerBand(display.surface(WorkSurface::Overlay), band, back, BlitKey::UseSourceKey);
  // The frontmost layer, unless it holds a hidden narration page.
  if (layers.shown(LayerId::Front) && !options.narrationHidden) {
    if (options.dimBehind && layers.windowBacksTranslucent)
      shadeRect(back, Rect{0, band.at, kScreenWidth, band.rows}, 3);
    drawGroupBand(layers.front, mask, band, back, scratch, [&](Band rows, Surface& destination) {
      copyLayerBand(display.surface(WorkSurface::Front), rows, destination, BlitKey::UseSourceKey);
    });
  }
}

void composeLayers(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options) {
  refreshScrolledSurfaces(layers, display);
  Surface scratch(kScreenWidth, kBandRows, display.pixelFormat);
  for (int top = 0; top < kScreenHeight; top += kBandRows) composeLayerBand(layers, display, options, top, scratch);
}

}  // namespace graphics
