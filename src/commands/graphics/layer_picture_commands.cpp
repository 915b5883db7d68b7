// The picture-loading steps of the layer commands: loadLayerPicture,
// loadPartPicture and composeBackScreen.
#include "commands/graphics/layer_picture_commands.h"

#include <algorithm>
#include <string>

#include "commands/engine.h"
#include "commands/graphics/game_pictures.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"

namespace graphics {

// Turns parameter lines into pictures on the work surfaces and stacks the back-screen layers into
// one map. Both loaders take the file line first, then X, then Y, and each read moves on to the
// next line, so the reading order must match the scenario's. A false result comes after a report,
// but the surface may already have changed by then. The map is composed apart from the loads: it
// reads just the layer flags and the frame surfaces as they stand.
std::optional<int> numberLine(Engine& engine, std::string_view missing, std::string_view missingDetail,
                              OnBadValue onBadValue) {
  const std::string_view line = script::nextParameterLine(engine);
  if (line.empty()) {
    script::reportScriptError(engine, missing, missingDetail);
    return std::nullopt;
  }
  const std::optional<int> value = vars::evaluateNumericParameter(engine, line, line);
  // With UseZero a value that does not evaluate lets the command go on at 0, so an empty result
  // then means a missing line and nothing else.
  if (!value && onBadValue == OnBadValue::UseZero) return 0;
  return value;
}

bool commandLineContains(const Engine& engine, std::string_view wordUtf8) {
  return core::findText(script::commandLine(engine), core::sjis(wordUtf8)).has_value();
}

bool loadLayerPicture(Engine& engine, WorkSurface target, script::LineShape lines) {
  const bool mask = commandLineContains(engine, "マスク");
  // "マスク" implies "追加": a masked picture is laid over what the target holds, even when the command
  // does not say so.
  const bool add = mask || commandLineContains(engine, "追加");
  const bool positioned = commandLineContains(engine, "位置");

  // Line slots are overwritten only by loading a scenario, so the view stays valid.
  const std::string_view fileName = script::nextParameterLine(engine);
  if (fileName.empty()) {
    script::reportScriptError(engine, core::sjis(lines[0].missing), {});
    return false;
  }
  int x = 0;
  int y = 0;
  if (positioned) {
    const std::optional<int> givenX = numberLine(engine, core::sjis(lines[1].missing), fileName, OnBadValue::UseZero);
    if (!givenX) return false;
    const std::optional<int> givenY = numberLine(engine, core::sjis(lines[2].missing), fileName, OnBadValue::UseZero);
    if (!givenY) return false;
    // No lower limit: a picture may stand partly off the left or top edge.
    x = std::min(*givenX, kScreenWidth - 1);
    // The caps leave at least one column and one row before the right and bottom edges: on a
    // 640-wide screen X 700 becomes 639, and one column is drawn.
    y = std::min(*givenY, kScreenHeight - 1);
  }

  DisplayContext& display = engine.display;
  Surface& surface = display.surface(target);
  // Clearing waits until the lines are read, so a missing line leaves the target as it was. A
  // picture that fails to load after this leaves it blank, unless it was being added.
  if (!add)
    fillRect(surface, Rect{0, 0, surface.width(), surface.height()},
             maskPixel(engine.display.pixelFormat, engine.layers));

  // The blit below goes by the key of its source, so the surface chosen here settles which pixels
  // are left out.
  const WorkSurface loadedInto = mask ? WorkSurface::MaskPicture : WorkSurface::Scratch;
  Surface& loaded = display.surface(loadedInto);
  bool loadedOk = true;
  // A mask picture skips the JPEG test and is read as a bitmap.
  if (!mask && isJpegPicture(gamePictures(engine), fileName)) {
    // Broken alone stops the command; after the other statuses the blit still runs.
    loadedOk = loadJpegToSurface(gamePictures(engine), fileName, loaded) != JpegStatus::Broken;
  } else {
    loadedOk = loadPicture(gamePictures(engine), loaded, fileName, kScreenWidth, kScreenHeight);
  }
  if (!loadedOk) {
    script::reportScriptError(engine, core::sjis(lines[0].wrong), fileName);
    return false;
  }

  // Parts left of or above the screen are cut from the source.
  const int left = x < 0 ? -x : 0;
  const int top = y < 0 ? -y : 0;
  // X -100 on a 640-wide screen takes 540 columns from source column 100 and draws them at 0; X
  // 100 takes 540 from column 0 and draws them at 100.
  const int right = kScreenWidth - std::max(x, 0);
  const int bottom = kScreenHeight - std::max(y, 0);
  blit(loaded, Rect{left, top, right - left, bottom - top}, surface, std::max(x, 0), std::max(y, 0),
       BlitKey::UseSourceKey);
  return true;
}

bool loadPartPicture(Engine& engine, PartLayerId part, script::LineShape lines) {
  const std::string_view fileName = script::nextParameterLine(engine);
  if (fileName.empty()) {
    script::reportScriptErrorText(engine, lines[0].missing, lines[0].missingDetail);
    return false;
  }
  // The strip's own size bounds the part picture, not the screen's.
  Surface& strip = engine.display.surface(stripOf(part));
  if (!loadPicture(gamePictures(engine), strip, fileName, strip.width(), strip.height())) {
    script::reportScriptError(engine, core::sjis(lines[0].wrong), fileName);
    return false;
  }
  const std::optional<int> x = numberLine(engine, core::sjis(lines[1].missing), fileName, OnBadValue::UseZero);
  if (!x) return false;
  const std::optional<int> y = numberLine(engine, core::sjis(lines[2].missing), fileName, OnBadValue::UseZero);
  if (!y) return false;
  // The position is stored once both numbers are known. A missing X or Y line therefore leaves the
  // new strip loaded with the old position.
  PartLayer& layer = engine.layers.part(part);
  layer.x = *x;
  layer.y = *y;
  return true;
}

void composeBackScreen(Engine& engine) {
  DisplayContext& display = engine.display;
  Surface& map = display.surface(WorkSurface::ChoiceMap);
  fillRect(map, Rect{0, 0, map.width(), map.height()}, maskPixel(engine.display.pixelFormat, engine.layers));
  const std::array<bool, 4>& on = engine.layers.backScreenLayers;
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  // The first layer is opaque: it covers the map wholly.
  if (on[0]) blit(display.surface(WorkSurface::CharacterFrame1), whole, map, 0, 0, BlitKey::Ignore);
  // Entry 0 belongs to flag 1, hence the index less one. Flag 3 reads entry 2, ForegroundFrame1,
  // which is drawn last and so lies on top.
  const WorkSurface keyed[] = {WorkSurface::CharacterFrame2, WorkSurface::CharacterFrame3,
                               WorkSurface::ForegroundFrame1};
  for (std::size_t layer = 1; layer < on.size(); ++layer)
    if (on[layer]) blit(display.surface(keyed[layer - 1]), whole, map, 0, 0, BlitKey::UseSourceKey);
}

}  // namespace graphics
