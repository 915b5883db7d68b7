// Handlers of the transition commands: they set the transition state and the
// wait flags; the steps run on the animation clock.
#include "commands/graphics/transition_commands.h"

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
#include "graphics/layer_line.h"
#include "graphics/transitions.h"
#include "script/keyword_row.h"
#include "vars/expression.h"

namespace graphics {
namespace {

// "＃絵のファイル名が違います" and its sisters, by layer (UTF-8).
const char* wrongFileMessage(TransitionLayer layer) {
  switch (layer) {
    case TransitionLayer::Background: return "＃絵のファイル名が違います";
    case TransitionLayer::Character: return "＃人物のファイル名が違います";
    case TransitionLayer::Foreground: return "＃前景のファイル名が違います";
    // Front leaves the switch for the last return, which also gives the function a text on every
    // path.
    case TransitionLayer::Front: break;
  }
  return "＃最前景のファイル名が違います";
}

void startOverlap(Engine& engine) {
  engine.transitions.overlapRunning = true;
  script::beginClickWait(engine.wait);
  engine.transitions.level = 0;
}

// The picture becomes the layer's pending picture at (x, y).
void setPending(Engine& engine, TransitionLayer layer, const Bitmap& bitmap, int x, int y) {
  // The mask pixel is worked out now, from the mask colour in force when the command runs.
  PendingPicture& pending = engine.transitions.pendingFor(layer);
  pending.picture = pendingPictureSurface(bitmap, x, y, engine.display.pixelFormat,
                                          maskPixel(engine.display.pixelFormat, engine.layers));
  pending.x = x;
  pending.y = y;
}

// Drops the pending pictures of all layers, then loads its own. The overlap and its click wait
// start after the picture has opened, so a wrong file name leaves nothing running, though the
// earlier pending pictures are gone.
void singleOverlap(Engine& engine, TransitionLayer layer, script::LineShape lines) {
  engine.transitions.clearPending();
  const bool positioned = commandLineContains(engine, "位置");
  const std::string_view fileName = script::nextParameterLine(engine);
  std::optional<Bitmap> bitmap = openPictureBitmap(gamePictures(engine), fileName);
  if (!bitmap) {
    script::reportScriptError(engine, core::sjis(lines[0].wrong), fileName);
    return;
  }
  startOverlap(engine);
  int x = 0;
  int y = 0;
  if (positioned) {
    // The overlap runs even when a position line is missing; the picture
    // then stands at 0, 0.
    const std::optional<int> givenX = numberLine(engine, core::sjis(lines[1].missing), "", OnBadValue::UseZero);
    // The Y line is read only when there was an X line. A missing line and a bad value differ: X
    // 30 with an empty Y line gives 0, 0, while a bad X with Y 40 gives 0, 40.
    const std::optional<int> givenY =
        givenX ? numberLine(engine, core::sjis(lines[2].missing), "", OnBadValue::UseZero) : std::nullopt;
    if (givenX && givenY) {
      x = *givenX;
      y = *givenY;
    }
  }
  setPending(engine, layer, *bitmap, x, y);
}

// The value of a position part, or the error text to report.
struct PartValue {
  // Counts only while the error is empty; a part the line does not give is 0 without an error.
  int value = 0;
  std::string error;
};

PartValue evaluatePart(Engine& engine, const std::optional<std::string>& expression, bool unclosed,
                       const char* unclosedUtf8) {
  // The bracket is checked first, so an unclosed part reports that and is not evaluated.
  if (unclosed) return {0, core::sjis(unclosedUtf8)};
  if (!expression) return {};
  const vars::Evaluation result = vars::substituteAndEvaluate(*expression, engine.variables);
  if (result.failed()) return {0, result.error};
  return {result.integerValue(), {}};
}

// One layer line: "そのまま" keeps the layer, anything else is a picture with
// an optional position that becomes pending. An empty frontmost line keeps
// the frontmost layer too.
void readLayerLine(Engine& engine, TransitionLayer layer) {
  // The line is taken before any test, so a kept or failed layer still uses up its line and the
  // next layer reads its own.
  const std::string_view line = script::nextParameterLine(engine);
  // Just the beginning is compared: text after the word is ignored, and a picture whose name
  // begins with it cannot be given here.
  if (core::beginsWith(line, core::sjis("そのまま"))) return;
  if (layer == TransitionLayer::Front && line.empty()) return;
  const LayerLineParts parts = splitLayerLine(line);
  const PartValue x = evaluatePart(engine, parts.xExpression, parts.xUnclosed, "＃Ｘ の閉じ括弧がありません。");
  // An error in X hides one in Y. Either leaves this layer without a pending picture, and the
  // picture is not opened.
  if (!x.error.empty()) {
    script::reportScriptError(engine, core::sjis("Ｘの値 ") + x.error, line);
    return;
  }
  const PartValue y = evaluatePart(engine, parts.yExpression, parts.yUnclosed, "＃Ｙ の閉じ括弧がありません。");
  if (!y.error.empty()) {
    script::reportScriptError(engine, core::sjis("Ｙの値 ") + y.error, line);
    return;
  }
  const std::optional<Bitmap> bitmap = openPictureBitmap(gamePictures(engine), parts.name);
  if (!bitmap) {
    script::reportScriptError(engine, core::sjis(wrongFileMessage(layer)), line);
    return;
  }
  setPending(engine, layer, *bitmap, x.value, y.value);
}

void readLayerLines(Engine& engine) {
  // Clearing first means a layer kept by its line has nothing pending from an earlier command. The
  // order of kTransitionLayers settles which line belongs to which layer, and a failed line does
  // not stop the ones after it.
  engine.transitions.clearPending();
  for (TransitionLayer layer : kTransitionLayers) readLayerLine(engine, layer);
}

void wipePatternCommand(Engine& engine) {
  TransitionState& transitions = engine.transitions;
  // The old pattern goes before the first name is read. After an error the list stays empty, and a
  // wipe is refused until a pattern has been read through.
  transitions.wipeMaskNames.clear();
  transitions.wipeStep = 0;
  std::vector<std::string> names;
  for (;;) {
    const std::string_view line = script::nextParameterLine(engine);
    if (line.empty()) break;
    // The path is built for this test alone; the list keeps the name as the scenario writes it.
    if (!engine.assets.gameFolder.isFile(pictureFileName(engine.assets, line, PictureKind::Bitmap))) {
      script::reportScriptError(engine, core::sjis("マスクのファイル名が間違っています"), line);
      return;
    }
    // Tested before adding, so a full list is still accepted if an empty line follows. With the
    // fifty files the message allows, the fifty-first drops the whole pattern.
    if (names.size() == kWipeMaskLimit) {
      script::reportScriptErrorText(engine, "ワイプで使用できるファイル数は", "５０までです");
      return;
    }
    names.emplace_back(line);
  }
  // Reached only through the empty line that ends the list, so the pattern is taken whole or not
  // at all.
  transitions.wipeMaskNames = std::move(names);
}

}  // namespace

void fadeOutCommand(Engine& engine, const script::KeywordRow&) {
  engine.transitions.fadeActive = true;
  engine.transitions.fadeOutRunning = true;
  script::beginClickWait(engine.wait);
  // A fade out starts from level 4, a fade in from 0. Overlaps use the same field, so whichever
  // command starts last sets it.
  engine.transitions.level = 4;
}

void fadeInCommand(Engine& engine, const script::KeywordRow&) {
  engine.transitions.fadeActive = true;
  engine.transitions.fadeInRunning = true;
  script::beginClickWait(engine.wait);
  engine.transitions.level = 0;
}

void backgroundOverlapCommand(Engine& engine, const script::KeywordRow& row) {
  singleOverlap(engine, TransitionLayer::Background, row.lines);
}

void characterOverlapCommand(Engine& engine, const script::KeywordRow& row) {
  // The animation is switched off before the picture is tried, and stays off when the file name
  // turns out wrong.
  switchCharacterAnimationOff(engine.animations, engine.layers);
  singleOverlap(engine, TransitionLayer::Character, row.lines);
}

void foregroundOverlapCommand(Engine& engine, const script::KeywordRow& row) {
  switchForegroundAnimationOff(engine.animations, engine.layers);
  singleOverlap(engine, TransitionLayer::Foreground, row.lines);
}

void frontOverlapCommand(Engine& engine, const script::KeywordRow& row) {
  singleOverlap(engine, TransitionLayer::Front, row.lines);
}

// The overlap starts whatever the lines gave, even when each layer was kept or failed, so the
// click wait begins in every case.
void overlapAllCommand(Engine& engine, const script::KeywordRow&) {
  readLayerLines(engine);
  startOverlap(engine);
}

void wipeCommand(Engine& engine, const script::KeywordRow&) {
  // The pattern command shares this handler and its opening word, so the longer word is tested
  // first; it defines the masks and starts no wipe.
  if (core::beginsWith(script::commandLine(engine), core::sjis("＃ワイプパターン"))) {
    wipePatternCommand(engine);
    return;
  }
  // Refused before the layer lines are read, so the pending pictures stay as they were.
  if (engine.transitions.wipeMaskNames.empty()) {
    script::reportScriptErrorText(engine, "ワイプパターンが定義されていません",
                                  "＃ワイプは＃ワイプパターンの後に使用してください");
    return;
  }
  readLayerLines(engine);
  engine.transitions.wipeRunning = true;
  // The step starts over while the mask names are kept, so one pattern can serve several wipes.
  // Unlike the overlaps and fades, no click wait is begun here.
  engine.transitions.wipeStep = 0;
}

}  // namespace graphics
