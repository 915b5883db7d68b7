// Frame composition: the layers bottom to top, then the transition, the
// windows, the click mark, the fade and the pseudo-cursor, redrawn whole
// into the back surface every time.
#include "graphics/frame_composer.h"

#include "engine.h"
#include "graphics/display_control.h"
#include "graphics/layer_state.h"
#include "graphics/picture_files.h"
#include "graphics/pixel_operations.h"
#include "script/choice_drawing.h"
#include "vars/text_input.h"

namespace graphics {
namespace {

constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

void copyKeyed(const Surface& source, Surface& destination) {
  blit(source, kWholeScreen, destination, 0, 0, BlitKey::UseSourceKey);
}

void drawPartLayer(Engine& engine, PartLayerId part, Surface& destination) {
  const LayerState& layers = engine.layers;
  if (!layers.shown(layerOf(part))) return;
  const PartLayer& layer = layers.part(part);
  const Rect cell{(layer.frame - 1) * kPartCellWidth, 0, kPartCellWidth, kPartCellHeight};
  blit(engine.display.surface(stripOf(part)), cell, destination, layer.x, layer.y, BlitKey::UseSourceKey);
}

// The surface of the layer's current animation frame, or none.
const Surface* characterFrameSurface(const Engine& engine) {
  constexpr WorkSurface kFrames[] = {WorkSurface::Character, WorkSurface::CharacterFrame1, WorkSurface::CharacterFrame2,
                                     WorkSurface::CharacterFrame3};
  const int frame = engine.layers.characterFrame;
  if (frame < 0 || frame > 3) return nullptr;
  return &engine.display.surface(kFrames[frame]);
}

const Surface* foregroundFrameSurface(const Engine& engine) {
  switch (engine.layers.foregroundFrame) {
    case 0: return &engine.display.surface(WorkSurface::Foreground);
    case 1: return &engine.display.surface(WorkSurface::ForegroundFrame1);
    default: return nullptr;
  }
}

void drawCharacterGroup(Engine& engine, Surface& destination) {
  // A scrolling character refreshes its surface from the scroll bitmap first.
  if (engine.layers.shown(LayerId::Character))
    if (const Surface* frame = characterFrameSurface(engine)) copyKeyed(*frame, destination);
  drawPartLayer(engine, PartLayerId::PartCharacter1, destination);
  drawPartLayer(engine, PartLayerId::PartCharacter2, destination);
}

void drawForeground(Engine& engine, Surface& destination) {
  if (const Surface* frame = foregroundFrameSurface(engine)) copyKeyed(*frame, destination);
}

void drawFront(Engine& engine, Surface& destination) {
  copyKeyed(engine.display.surface(WorkSurface::Front), destination);
}

// Draws a layer group straight into the frame, or, when semi-transparent,
// into ScratchSurface first and blends that onto the frame.
template <typename Draw>
void drawGroup(Engine& engine, const Translucency& translucency, Draw draw) {
  Surface& back = engine.display.backSurface;
  if (!translucency.on) {
    draw(engine, back);
    return;
  }
  Surface& scratch = engine.display.surface(WorkSurface::Scratch);
  const std::uint32_t mask = maskPixel(engine);
  fillRect(scratch, kWholeScreen, mask);
  draw(engine, scratch);
  blendSurface(back, scratch, translucency.percent, mask);
}

void drawBackground(Engine& engine) {
  Surface& back = engine.display.backSurface;
  if (!engine.layers.shown(LayerId::Background)) {
    fillRect(back, kWholeScreen, packColour(back.format(), 0, 0, 0));
    return;
  }
  Rgb fill = engine.layers.maskColour;
  // While a wipe runs the fill must differ from the mask colour, which the
  // wipe uses as its transparent colour.
  if (engine.wait.wipeRunning) fill.b = static_cast<std::uint8_t>(fill.b > 9 ? fill.b - 10 : fill.b + 10);
  fillRect(back, kWholeScreen, packColour(back.format(), fill));
  // A scrolling background refreshes BackgroundSurface from its bitmap first.
  copyKeyed(engine.display.surface(WorkSurface::Background), back);
}

}  // namespace

void composeFrame(Engine& engine, Present present) {
  // 1. The error screen stays until the player dismisses it.
  if (engine.wait.errorStop || !engine.display.open) return;
  LayerState& layers = engine.layers;
  Surface& back = engine.display.backSurface;

  // 2.-3. Background, then the part pictures.
  drawBackground(engine);
  drawPartLayer(engine, PartLayerId::PartPicture1, back);
  drawPartLayer(engine, PartLayerId::PartPicture2, back);
  // 4.-5. The character group and the foreground, each with its own semi-transparency.
  drawGroup(engine, layers.characterGroup, drawCharacterGroup);
  if (layers.shown(LayerId::Foreground)) drawGroup(engine, layers.foreground, drawForeground);
  // 6. The highlight picture of a back-screen choice.
  if (layers.highlightShown) copyKeyed(engine.display.surface(WorkSurface::Overlay), back);
  // 7. The frontmost layer, unless it holds a hidden narration page.
  if (layers.shown(LayerId::Front) && !engine.textWindow.hidden) {
    if (engine.textWindow.dimBehind && layers.windowBacksTranslucent) shadeRect(back, kWholeScreen, 3);
    drawGroup(engine, layers.front, drawFront);
  }
  // 8. Transition step: a running wipe's step or an overlap's blend.
  // 9. Speech window with its back and frame.
  // 10. Variable display.
  // 11. Choice window with its back, frame and highlight bar.
  script::drawChoiceMenu(engine, back);
  // 12. Click mark, unless it follows the cursor.
  // 13. Fade: darkens everything above, windows included.
  // 14. Pseudo-cursor, over the fade.
  // The text input field of "＃文字入力" stands over the whole game.
  vars::drawTextInputField(engine, back);
  // 15.
  if (present == Present::Yes) presentFrame(engine);
}

}  // namespace graphics
