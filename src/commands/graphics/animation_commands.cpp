// Handlers of the animation, scroll and animation speed commands.
#include "commands/graphics/animation_commands.h"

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

// "ランダム" and "音" of an animation's on command; both together are refused
// and the animation runs plainly.
CycleMode modeOfLine(Engine& engine) {
  const bool random = commandLineContains(engine, "ランダム");
  const bool sound = commandLineContains(engine, "音");
  if (random && sound) {
    script::reportScriptError(engine, core::sjis("アニメは「音」「ランダム」の共有はできません"),
                              script::commandLine(engine));
    return CycleMode::Plain;
  }
  return random ? CycleMode::Random : sound ? CycleMode::Sound : CycleMode::Plain;
}

// Restarts the cycle at step 1 even if it is already running. The frame on show is not touched
// here, so a caller that needs a certain frame sets it itself.
void startCycle(FrameCycle& cycle, CycleMode mode, bool loop) {
  cycle.running = true;
  cycle.step = 1;
  cycle.mode = mode;
  cycle.loop = loop;
}

// Loads the pictures named on the next lines into the surfaces and gives how
// many loaded. It stops, with a report, at the first name that does not
// load or is empty; once `optionalFrom` pictures have loaded an empty name
// line just ends the list.
int loadFrames(Engine& engine, std::initializer_list<WorkSurface> surfaces, int optionalFrom, const char* wrongUtf8) {
  // Counts finished pictures only. With optionalFrom 2 and three surfaces, an empty third line
  // ends the list quietly with 2, while an empty second line is reported and gives 1.
  int loaded = 0;
  for (WorkSurface surface : surfaces) {
    const std::string_view name = script::nextParameterLine(engine);
    if (name.empty() && loaded >= optionalFrom) break;
    if (name.empty() ||
        !loadPicture(gamePictures(engine), engine.display.surface(surface), name, kScreenWidth, kScreenHeight)) {
      script::reportScriptError(engine, core::sjis(wrongUtf8), name);
      break;
    }
    ++loaded;
  }
  return loaded;
}

// Unlike modeOfLine, this accepts both words on one line: "ランダム" is tested first and wins over
// "音".
void partAnimationCommand(Engine& engine, PartLayerId part, script::LineShape lines) {
  const CycleMode mode = commandLineContains(engine, "ランダム") ? CycleMode::Random
                         : commandLineContains(engine, "音")     ? CycleMode::Sound
                                                                 : CycleMode::Plain;
  // The picture is loaded before the cycle, the frame and the shown flag are set, so a refused
  // line leaves these three as they were.
  if (!loadPartPicture(engine, part, lines)) return;
  startCycle(engine.animations.part(part), mode, false);
  engine.layers.part(part).frame = 1;
  engine.layers.setShown(layerOf(part), true);
  engine.requests.presentFrame = true;
}

// Stops the cycle on frame 1 but leaves the part on screen; hiding it is the work of
// partOffCommand in the layer commands.
void partAnimationOffCommand(Engine& engine, PartLayerId part) {
  engine.animations.part(part).running = false;
  engine.layers.part(part).frame = 1;
}

// What differs between the three scroll commands: the scroll to drive, the layer to show, and the
// two texts reported when "クリック" comes while nothing scrolls.
struct ScrollCommand {
  ScrollLayer layer;
  LayerId shown;
  const char* notScrollingUtf8;
  const char* clickHintUtf8;
};

// Reads the picture name, the X speed and the Y speed, in that order. The scroll gets its new
// values only after all three have been read, so it never runs with a new picture and old speeds.
void startScroll(Engine& engine, LayerScroll& scroll, script::LineShape lines) {
  // The old scroll stops before the parameters are read, so a bad name or speed below does not let
  // it run on.
  stopScroll(scroll);
  const bool wrap = !commandLineContains(engine, "ループオフ");
  const std::string_view name = script::nextParameterLine(engine);
  std::optional<Bitmap> picture = openPictureBitmap(gamePictures(engine), name);
  if (!picture) {
    script::reportScriptError(engine, core::sjis(lines[0].wrong), name);
    return;
  }
  const std::optional<int> speedX = numberLine(engine, core::sjis(lines[1].missing), "", OnBadValue::Stop);
  if (!speedX) return;
  const std::optional<int> speedY = numberLine(engine, core::sjis(lines[2].missing), "", OnBadValue::Stop);
  if (!speedY) return;
  scroll.speedX = *speedX;
  scroll.speedY = *speedY;
  // A scroll to the left or up starts at the picture's far edge.
  scroll.x = *speedX < 0 ? picture->width - kScreenWidth : 0;
  // With speedY -2 and a picture twice kScreenHeight tall, y starts at kScreenHeight, the last
  // full view. A speed of 0 or more starts at 0.
  scroll.y = *speedY < 0 ? picture->height - kScreenHeight : 0;
  scroll.wrap = wrap;
  // The bitmap is moved out here, so its width and height have to be read before this line.
  scroll.picture = std::move(picture);
  scroll.running = true;
}

void scrollCommand(Engine& engine, const ScrollCommand& command, script::LineShape lines) {
  LayerScroll& scroll = engine.layers.scroll(command.layer);
  if (commandLineContains(engine, "クリック")) {
    if (scroll.running) {
      // This only marks the running scroll as waiting for a click. The scroll keeps its picture
      // and speeds, and no parameter lines are read.
      scroll.clickWait = true;
    } else {
      script::reportScriptErrorText(engine, command.notScrollingUtf8, command.clickHintUtf8);
    }
    return;
  }
  startScroll(engine, scroll, lines);
  engine.layers.setShown(command.shown, true);
}

}  // namespace

// Each call replaces the count that characterAnimationOnCommand checks. Two pictures are required
// and the third is optional; a first name that fails gives 0, and the on command then refuses to
// start.
void prepareCharacterAnimationCommand(Engine& engine, const script::KeywordRow& row) {
  engine.animations.characterFrameCount =
      loadFrames(engine, {WorkSurface::CharacterFrame1, WorkSurface::CharacterFrame2, WorkSurface::CharacterFrame3}, 2,
                 row.lines[0].wrong);
}

void characterAnimationOnCommand(Engine& engine, const script::KeywordRow&) {
  if (engine.animations.characterFrameCount == 0) {
    script::reportScriptError(engine, core::sjis("＃人物アニメ準備がされていません"), script::commandLine(engine));
    return;
  }
  // The character animation loops only when the line has "ループ", whereas the foreground one is
  // started with loop set.
  startCycle(engine.animations.character, modeOfLine(engine), commandLineContains(engine, "ループ"));
  engine.layers.setShown(LayerId::Character, true);
  // A frame cycle and a scroll would both drive the same layer, so starting the cycle ends the
  // scroll.
  stopScroll(engine.layers.scroll(ScrollLayer::Character));
}

void characterAnimationOffCommand(Engine& engine, const script::KeywordRow&) {
  switchCharacterAnimationOff(engine.animations, engine.layers);
}

// The first picture goes to the surface that the plain foreground command also loads into, so
// preparing an animation replaces that picture.
void prepareForegroundAnimationCommand(Engine& engine, const script::KeywordRow& row) {
  const int loaded =
      loadFrames(engine, {WorkSurface::Foreground, WorkSurface::ForegroundFrame1}, 2, row.lines[0].wrong);
  // Kept as 1 or 0 rather than as the number of pictures: 2 loaded gives 1, while 1 or 0 loaded
  // gives 0 and blocks the on command.
  engine.animations.foregroundFrameCount = loaded == 2 ? 1 : 0;
}

void foregroundAnimationOnCommand(Engine& engine, const script::KeywordRow&) {
  if (engine.animations.foregroundFrameCount == 0) {
    script::reportScriptError(engine, core::sjis("＃前景アニメ準備がされていません"), script::commandLine(engine));
    return;
  }
  // The foreground always loops between its two pictures.
  startCycle(engine.animations.foreground, modeOfLine(engine), true);
  engine.layers.setShown(LayerId::Foreground, true);
  stopScroll(engine.layers.scroll(ScrollLayer::Foreground));
}

void foregroundAnimationOffCommand(Engine& engine, const script::KeywordRow&) {
  switchForegroundAnimationOff(engine.animations, engine.layers);
}

// The eight part handlers from here on only choose the part; partAnimationCommand and
// partAnimationOffCommand do the work.
void partPicture1AnimationCommand(Engine& engine, const script::KeywordRow& row) {
  partAnimationCommand(engine, PartLayerId::PartPicture1, row.lines);
}
void partPicture2AnimationCommand(Engine& engine, const script::KeywordRow& row) {
  partAnimationCommand(engine, PartLayerId::PartPicture2, row.lines);
}
void partCharacter1AnimationCommand(Engine& engine, const script::KeywordRow& row) {
  partAnimationCommand(engine, PartLayerId::PartCharacter1, row.lines);
}
void partCharacter2AnimationCommand(Engine& engine, const script::KeywordRow& row) {
  partAnimationCommand(engine, PartLayerId::PartCharacter2, row.lines);
}
void partPicture1AnimationOffCommand(Engine& engine, const script::KeywordRow&) {
  partAnimationOffCommand(engine, PartLayerId::PartPicture1);
}
void partPicture2AnimationOffCommand(Engine& engine, const script::KeywordRow&) {
  partAnimationOffCommand(engine, PartLayerId::PartPicture2);
}
void partCharacter1AnimationOffCommand(Engine& engine, const script::KeywordRow&) {
  partAnimationOffCommand(engine, PartLayerId::PartCharacter1);
}
void partCharacter2AnimationOffCommand(Engine& engine, const script::KeywordRow&) {
  partAnimationOffCommand(engine, PartLayerId::PartCharacter2);
}

void animationSpeedCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string_view line = script::nextParameterLine(engine);
  if (line.empty()) {
    script::reportScriptErrorText(engine, row.lines[0].missing, row.lines[0].missingDetail);
    return;
  }
  const std::optional<int> interval = vars::evaluateNumericParameter(engine, line, line);
  // An expression that gives no value leaves the previous interval in force.
  if (!interval) return;
  engine.shell.setAnimationInterval(*interval);
}

// ScrollLayer and LayerId are separate enums, so each scroll handler has to pair the matching
// values; a mixed pair would scroll one layer and show another.
void backgroundScrollCommand(Engine& engine, const script::KeywordRow& row) {
  scrollCommand(engine,
                {ScrollLayer::Background, LayerId::Background, "絵画面はスクロールしていません",
                 "＃絵スクロールクリック命令はスクロール中に有効です"},
                row.lines);
}

void characterScrollCommand(Engine& engine, const script::KeywordRow& row) {
  scrollCommand(engine,
                {ScrollLayer::Character, LayerId::Character, "人物画面はスクロールしていません",
                 "＃人物スクロールクリック命令はスクロール中に有効です"},
                row.lines);
}

void foregroundScrollCommand(Engine& engine, const script::KeywordRow& row) {
  scrollCommand(engine,
                {ScrollLayer::Foreground, LayerId::Foreground, "前景画面はスクロールしていません",
                 "＃前景スクロールクリック命令はスクロール中に有効です"},
                row.lines);
}

}  // namespace graphics
