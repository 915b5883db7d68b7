// Handlers of the layer commands.
#include "commands/graphics/layer_commands.h"

#include <algorithm>
#include <string>

#include "commands/engine.h"
#include "commands/graphics/game_pictures.h"
#include "commands/graphics/layer_picture_commands.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "graphics/animation_state.h"
#include "script/keyword_row.h"

namespace graphics {
namespace {

// The layer loader, then the frame that shows what it loaded.
void loadAndShow(Engine& engine, WorkSurface target, script::LineShape lines) {
  if (loadLayerPicture(engine, target, lines)) engine.requests.presentFrame = true;
}

// Puts a still picture in the part. The load comes first, so a failure leaves the part's
// animation, frame and visibility unchanged here.
void partPictureCommand(Engine& engine, PartLayerId part, script::LineShape lines) {
  if (!loadPartPicture(engine, part, lines)) return;
  PartLayer& layer = engine.layers.part(part);
  // animationStep moves the frame of a part while its cycle runs, so the cycle must stop for the
  // still picture to stay on frame 1.
  engine.animations.part(part).running = false;
  layer.frame = 1;
  engine.layers.setShown(layerOf(part), true);
  engine.requests.presentFrame = true;
}

// Hides the part and ends its cycle; otherwise animationStep would go on stepping a part that is
// not shown.
void partOffCommand(Engine& engine, PartLayerId part) {
  engine.layers.setShown(layerOf(part), false);
  engine.animations.part(part).running = false;
}

// Shared by the character, foreground and front translucency commands, which pass in the setting
// to change and the texts for its percent line.
void translucencyCommand(Engine& engine, Translucency& translucency, const script::ParameterLine& percentLine) {
  if (commandLineContains(engine, "オフ")) {
    // Only the switch changes; the stored percent is kept.
    translucency.on = false;
    return;
  }
  const std::string_view line = script::nextParameterLine(engine);
  if (line.empty()) {
    script::reportScriptErrorText(engine, percentLine.missing, percentLine.missingDetail);
    return;
  }
  const std::optional<int> percent = vars::evaluateNumericParameter(engine, line, line);
  // Without a usable percent the setting stays as it was, since both fields are written only after
  // the value is known.
  if (!percent) return;
  translucency.on = true;
  translucency.percent = *percent;
}

// Ties a back-screen layer to the surface its picture is loaded into. These are the surfaces that
// hold animation frames: CharacterFrame1 to CharacterFrame3 for three of the layers and
// ForegroundFrame1 for the front one.
struct BackScreenLayer {
  BackScreenLayerId id;
  WorkSurface surface;
};

void backScreenCommand(Engine& engine, const BackScreenLayer& layer, script::LineShape lines) {
  const bool front = layer.id == BackScreenLayerId::Front;
  // Back-screen pictures live in the animation frame surfaces, so loading one during the animation
  // would overwrite a frame in use. The front layer conflicts with the foreground animation, the
  // other three with the character animation. The test comes before "オフ", so that form is refused
  // as well.
  if (front ? engine.animations.foreground.running : engine.animations.character.running) {
    if (front) {
      script::reportScriptErrorText(engine, "前景アニメ使用時には＃最前景裏画面は使えません",
                                    "一度前景アニメをオフしてから使ってください");
    } else {
      script::reportScriptErrorText(engine, "人物アニメ使用時には＃絵裏画面～＃人物裏画面は使えません",
                                    "一度人物アニメをオフしてから使ってください");
    }
    return;
  }
  // A reference to the layer's own flag, so the assignments below change the layer state directly.
  bool& on = engine.layers.backScreenLayer(layer.id);
  if (commandLineContains(engine, "オフ")) {
    on = false;
  } else {
    on = true;
    loadAndShow(engine, layer.surface, lines);
  }
  // The back screen is built again on both paths, so that a layer just switched off disappears
  // from it as well.
  composeBackScreen(engine);
}

}  // namespace

void backgroundCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string_view fileName = script::nextParameterLine(engine);
  Surface& surface = engine.display.surface(WorkSurface::Background);
  if (isJpegPicture(gamePictures(engine), fileName)) {
    // Only Broken counts as a failure here; with another status the command goes on to show the
    // layer.
    if (loadJpegToSurface(gamePictures(engine), fileName, surface) == JpegStatus::Broken) {
      script::reportScriptError(engine, core::sjis(row.lines[0].wrong), fileName);
      return;
    }
  } else if (!loadPicture(gamePictures(engine), surface, fileName, kScreenWidth, kScreenHeight)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), fileName);
    return;
  }
  // The layer is shown and its scroll stopped only after a load that was not refused, so a bad
  // name leaves the earlier background state in place.
  engine.layers.setShown(LayerId::Background, true);
  stopScroll(engine.layers.scroll(ScrollLayer::Background));
  engine.requests.presentFrame = true;
}

// Clears the flag and stops the scroll without asking for a frame; the commands that load a
// picture are the ones that set presentFrame.
void backgroundOffCommand(Engine& engine, const script::KeywordRow&) {
  engine.layers.setShown(LayerId::Background, false);
  stopScroll(engine.layers.scroll(ScrollLayer::Background));
}

void characterCommand(Engine& engine, const script::KeywordRow& row) {
  LayerState& layers = engine.layers;
  // The cycle and the scroll both drive the character layer, so they end before a still picture
  // takes it over. Unlike backgroundCommand, this does so and shows the layer before the load, so
  // a failed load does not undo it.
  switchCharacterAnimationOff(engine.animations, layers);
  stopScroll(layers.scroll(ScrollLayer::Character));
  layers.setShown(LayerId::Character, true);
  loadAndShow(engine, WorkSurface::Character, row.lines);
}

void characterOffCommand(Engine& engine, const script::KeywordRow&) {
  engine.layers.setShown(LayerId::Character, false);
  stopScroll(engine.layers.scroll(ScrollLayer::Character));
}

void foregroundCommand(Engine& engine, const script::KeywordRow& row) {
  LayerState& layers = engine.layers;
  // The same order as in characterCommand: animation and scroll end first. The picture then goes
  // to the Foreground surface, which is also the first frame of a prepared foreground animation.
  switchForegroundAnimationOff(engine.animations, layers);
  stopScroll(layers.scroll(ScrollLayer::Foreground));
  layers.setShown(LayerId::Foreground, true);
  loadAndShow(engine, WorkSurface::Foreground, row.lines);
}

void foregroundOffCommand(Engine& engine, const script::KeywordRow&) {
  engine.layers.setShown(LayerId::Foreground, false);
  stopScroll(engine.layers.scroll(ScrollLayer::Foreground));
}

void frontCommand(Engine& engine, const script::KeywordRow& row) {
  // The text window's release of the front surface has to come before the new picture is loaded
  // into it.
  text::releaseFrontSurface(engine.textWindow);
  engine.layers.setShown(LayerId::Front, true);
  loadAndShow(engine, WorkSurface::Front, row.lines);
}

void frontOffCommand(Engine& engine, const script::KeywordRow&) { engine.layers.setShown(LayerId::Front, false); }

// The eight part handlers from here on only name the part; partPictureCommand and partOffCommand
// hold the behaviour.
void partPicture1Command(Engine& engine, const script::KeywordRow& row) {
  partPictureCommand(engine, PartLayerId::PartPicture1, row.lines);
}
void partPicture2Command(Engine& engine, const script::KeywordRow& row) {
  partPictureCommand(engine, PartLayerId::PartPicture2, row.lines);
}
void partCharacter1Command(Engine& engine, const script::KeywordRow& row) {
  partPictureCommand(engine, PartLayerId::PartCharacter1, row.lines);
}
void partCharacter2Command(Engine& engine, const script::KeywordRow& row) {
  partPictureCommand(engine, PartLayerId::PartCharacter2, row.lines);
}
void partPicture1OffCommand(Engine& engine, const script::KeywordRow&) {
  partOffCommand(engine, PartLayerId::PartPicture1);
}
void partPicture2OffCommand(Engine& engine, const script::KeywordRow&) {
  partOffCommand(engine, PartLayerId::PartPicture2);
}
void partCharacter1OffCommand(Engine& engine, const script::KeywordRow&) {
  partOffCommand(engine, PartLayerId::PartCharacter1);
}
void partCharacter2OffCommand(Engine& engine, const script::KeywordRow&) {
  partOffCommand(engine, PartLayerId::PartCharacter2);
}

void characterTranslucencyCommand(Engine& engine, const script::KeywordRow& row) {
  translucencyCommand(engine, engine.layers.characterGroup, row.lines[0]);
}
void foregroundTranslucencyCommand(Engine& engine, const script::KeywordRow& row) {
  translucencyCommand(engine, engine.layers.foreground, row.lines[0]);
}
void frontTranslucencyCommand(Engine& engine, const script::KeywordRow& row) {
  translucencyCommand(engine, engine.layers.front, row.lines[0]);
}

void windowBacksTranslucentCommand(Engine& engine, const script::KeywordRow&) {
  // One handler serves both forms: a line that does not begin with the off keyword switches the
  // translucency on.
  engine.layers.windowBacksTranslucent = !core::beginsWith(script::commandLine(engine), core::sjis("＃半透明オフ"));
}

void maskColourCommand(Engine& engine, const script::KeywordRow&) {
  // The channels are collected here first, so that a bad second or third line cannot leave a
  // half-changed mask colour.
  int channels[3] = {0, 0, 0};
  for (int& channel : channels) {
    const std::string_view line = script::nextParameterLine(engine);
    const std::optional<int> value = vars::evaluateNumericParameter(engine, line, line);
    if (!value) return;
    // The clamp keeps the later narrowing to eight bits from wrapping: 300 becomes 255 rather than
    // 44, and -5 becomes 0.
    channel = std::clamp(*value, 0, 255);
  }
  engine.layers.maskColour = {static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                              static_cast<std::uint8_t>(channels[2])};
  // The layer state keeps the colour while the display gets it as colour keys, so the two must be
  // set together from the same channels.
  applyColourKeys(engine.display, channels[0], channels[1], channels[2]);
}

// The four back-screen handlers choose a layer and its surface. The pairs must stay distinct, or
// one layer's picture would replace another's.
void backScreenPictureCommand(Engine& engine, const script::KeywordRow& row) {
  backScreenCommand(engine, {BackScreenLayerId::Picture, WorkSurface::CharacterFrame1}, row.lines);
}
void backScreenCharacterCommand(Engine& engine, const script::KeywordRow& row) {
  backScreenCommand(engine, {BackScreenLayerId::Character, WorkSurface::CharacterFrame2}, row.lines);
}
void backScreenForegroundCommand(Engine& engine, const script::KeywordRow& row) {
  backScreenCommand(engine, {BackScreenLayerId::Foreground, WorkSurface::CharacterFrame3}, row.lines);
}
void backScreenFrontCommand(Engine& engine, const script::KeywordRow& row) {
  backScreenCommand(engine, {BackScreenLayerId::Front, WorkSurface::ForegroundFrame1}, row.lines);
}

void stopAllLayers(Engine& engine) {
  LayerState& layers = engine.layers;
  layers.shownFlags.fill(false);
  switchAllAnimationsOff(engine.animations, layers);
  // The reset value is on, not off: window backs are translucent until a "＃半透明オフ" line says
  // otherwise.
  layers.windowBacksTranslucent = true;
}

}  // namespace graphics
