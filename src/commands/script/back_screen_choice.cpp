// The back-screen choice command, its hover and click, and the map view.
#include "commands/script/back_screen_choice.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "commands/graphics/game_pictures.h"
#include "commands/graphics/layer_picture_commands.h"
#include "commands/script/choice_commands.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/sound/area_sound.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "graphics/display.h"
#include "graphics/pixel_format.h"
#include "script/choice_menu.h"
#include "script/colour_names.h"

namespace script {
namespace {

using graphics::WorkSurface;

// The text between `open` and the next "）＃" after it: nothing when the
// line has no `open`, an error when the close is missing.
enum class Enclosed { Absent, Found, Unclosed };

// The words arrive in UTF-8 and are converted, as the line is Shift_JIS. `text` is written only
// for Found: "＃音（a.wav）＃" opened by "＃音（" gives "a.wav", and an empty pair gives Found with an
// empty text.
Enclosed enclosedText(std::string_view line, std::string_view openUtf8, std::string& text) {
  const std::string open = core::sjis(openUtf8);
  const std::size_t openAt = line.find(open);
  if (openAt == std::string_view::npos) return Enclosed::Absent;
  const std::size_t start = openAt + open.size();
  const std::size_t closeAt = line.find(core::sjis("）＃"), start);
  if (closeAt == std::string_view::npos) return Enclosed::Unclosed;
  text = std::string(line.substr(start, closeAt - start));
  return Enclosed::Found;
}

// Fills the ChoiceMap surface for a named picture. The "合成" form reads no parameter line, so the
// first area follows the command directly; otherwise the picture name stands between them.
bool readColourMap(Engine& engine, std::string_view commandLine) {
  if (core::findText(commandLine, core::sjis("合成"))) {
    graphics::composeBackScreen(engine);
    return true;
  }
  const std::string name(nextParameterLine(engine));
  if (name.empty()) {
    reportScriptErrorText(engine, "＃選択裏画面の", "「裏画面」が指定されていません");
    return false;
  }
  if (!graphics::loadPicture(graphics::gamePictures(engine), engine.display.surface(WorkSurface::ChoiceMap), name,
                             graphics::kScreenWidth, graphics::kScreenHeight)) {
    reportScriptError(engine, core::sjis("＃選択裏画面の「裏画面」ファイル名が違います"), name);
    return false;
  }
  return true;
}

// Fills the area as it reads, so a line that fails halfway leaves the parts before the fault set.
// A line without sound or picture keeps the empty names readAreas put there.
bool parseArea(Engine& engine, std::string_view line, BackScreenArea& area) {
  const std::optional<std::string_view> colour = areaColourWord(line);
  if (!colour) {
    reportScriptError(engine, core::sjis("＃裏画面選択の色指定が違います"), line);
    return false;
  }
  area.colourName.assign(*colour);
  std::string sound;
  switch (enclosedText(line, "＃音（", sound)) {
    case Enclosed::Unclosed:
      reportScriptError(engine, core::sjis("＃選択裏画面時の「音」は ＃音（ ）＃ で囲んでください"), line);
      return false;
    case Enclosed::Found: area.soundName.assign(sound); break;
    case Enclosed::Absent: break;
  }
  std::string picture;
  switch (enclosedText(line, "＃絵（", picture)) {
    case Enclosed::Unclosed:
      reportScriptError(engine, core::sjis("＃選択裏画面時の「絵」は ＃絵（ ）＃ で囲んでください"), line);
      return false;
    case Enclosed::Found: area.pictureName.assign(picture); break;
    case Enclosed::Absent: break;
  }
  return true;
}

// An empty name means that the area has no such file and passes. Testing before the choice opens
// lets a missing file be reported here instead of during hovering.
bool areaFilesExist(Engine& engine, const BackScreenArea& area) {
  if (!area.soundName.empty() &&
      !engine.assets.gameFolder.isFile(engine.assets.assetPath(assets::AssetKind::Sound, area.soundName.view()))) {
    reportScriptError(engine, core::sjis("＃選択裏画面の音ファイルがありません"), area.soundName.view());
    return false;
  }
  if (!area.pictureName.empty() && !engine.assets.gameFolder.isFile(engine.assets.assetPath(
                                       assets::AssetKind::BitmapPicture, area.pictureName.view()))) {
    reportScriptError(engine, core::sjis("＃選択裏画面の絵のファイルがありません"), area.pictureName.view());
    return false;
  }
  return true;
}

// Works in passes: count the lines, clear the areas, parse, compare the colours, then look for the
// files. The first failure ends it, and the choice then does not open.
bool readAreas(Engine& engine) {
  ChoiceMenu& menu = engine.choice;
  if (parameterLineAhead(engine, 1).empty()) {
    reportScriptErrorText(engine, "＃選択裏画面の", "「色」が指定されていません");
    return false;
  }
  int count = 0;
  while (engine.currentLine + count + 1 < engine.store.lineCount && !parameterLineAhead(engine, count + 1).empty()) {
    // Reached only when a further filled line follows the 27th, so exactly 27 areas pass.
    if (count == kMaxChoiceOptions) {
      // Counting stopped on the reported line.
      skipParameterLines(engine, count + 1);
      menu.optionCount = kMaxChoiceOptions;
      reportScriptError(engine, core::sjis("選択肢（裏画面）は２７色までです"), commandLine(engine));
      return false;
    }
    ++count;
  }
  menu.optionCount = count;
  // Kept as a line number because currentLine moves during parsing.
  const int lastArea = engine.currentLine + count;

  // Clears all areas, not only those counted, so that no names of an earlier choice remain in
  // them.
  for (BackScreenArea& area : menu.areas) {
    area.colourName.assign(core::sjis("なし"));
    area.pictureName.clear();
    area.soundName.clear();
  }
  for (int index = 0; index < count; ++index)
    if (!parseArea(engine, nextParameterLine(engine), menu.areas[static_cast<std::size_t>(index)])) {
      skipParameterLines(engine, lastArea - engine.currentLine);
      return false;
    }
  // Colours must differ because areaOfColour returns the first match; a second area of the same
  // colour could never be chosen.
  for (int first = 0; first < count; ++first)
    for (int second = first + 1; second < count; ++second) {
      const std::string_view colour = menu.areas[static_cast<std::size_t>(first)].colourName.view();
      if (colour == menu.areas[static_cast<std::size_t>(second)].colourName.view()) {
        reportScriptError(engine, core::sjis("同じ色を指定しています"), colour);
        return false;
      }
    }
  for (int index = 0; index < count; ++index)
    if (!areaFilesExist(engine, menu.areas[static_cast<std::size_t>(index)])) return false;
  return true;
}

// The area (1-based) of a colour, or -1.
int areaOfColour(const ChoiceMenu& menu, graphics::Rgb colour) {
  // Compares names, not colour values, because the areas hold the colour words of the scenario.
  const std::string_view name = colourName(colour);
  for (int area = 1; area <= menu.optionCount; ++area)
    if (menu.areas[static_cast<std::size_t>(area - 1)].colourName.view() == name) return area;
  return -1;
}

// The area (1-based) whose colour the map shows at the point, or -1.
int areaAt(const Engine& engine, int px, int py) {
  const std::optional<graphics::Rgb> colour =
      graphics::readPixelColour(engine.display.surface(WorkSurface::ChoiceMap), px, py);
  return colour ? areaOfColour(engine.choice, *colour) : -1;
}

// The centre of every area as the map shows them now.
std::vector<std::optional<AreaPoint>> mapAreaCentres(const Engine& engine) {
  const graphics::Surface& map = engine.display.surface(WorkSurface::ChoiceMap);
  // One byte a pixel, row by row: the area's number, or 0 for none. With at most 27 areas the
  // number fits.
  std::vector<std::uint8_t> labels(static_cast<std::size_t>(map.width()) * static_cast<std::size_t>(map.height()));
  // Maps are runs of a few flat colours: a colour is named once a run.
  std::optional<std::uint32_t> runPixel;
  std::uint8_t runLabel = 0;
  for (int y = 0; y < map.height(); ++y)
    for (int x = 0; x < map.width(); ++x) {
      const std::uint32_t pixel = map.pixel(x, y);
      // The first pixel always differs from the empty runPixel, so runLabel is set before its
      // first use. A run may carry on from one row into the next.
      if (pixel != runPixel) {
        runPixel = pixel;
        // The -1 of a colour without an area becomes 0; cast as it is, it would turn into 255.
        runLabel = static_cast<std::uint8_t>(
            std::max(areaOfColour(engine.choice, graphics::unpackColour(map.format(), pixel)), 0));
      }
      labels[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width()) + x] = runLabel;
    }
  return areaCentres(labels, map.width(), map.height(), engine.choice.optionCount);
}

void openBackScreenChoice(Engine& engine) {
  // Cleared first, so that after an early return areaOfColour finds nothing left from the last
  // choice.
  engine.choice.optionCount = 0;
  // Copied from the command line before the readers below move currentLine.
  const std::string command(commandLine(engine));
  // The time limit starts here, before the map and the areas are read. If one of those fails,
  // checkChoiceTimeLimit disarms it, as no choice is then waiting.
  if (core::findText(command, core::sjis("＃時間（")) && !readChoiceTimeLimit(engine, command)) return;
  if (!readColourMap(engine, command)) return;
  if (!readAreas(engine)) return;
  if (!engine.wait.errorStop) engine.wait.backScreenChoiceWait = true;
}

}  // namespace

void backScreenChoiceCommand(Engine& engine, const KeywordRow&) {
  openBackScreenChoice(engine);
  // Set even when the choice did not open, so the scenario waits at this point instead of running
  // on.
  engine.wait.clickWait = true;
}

void backScreenHover(Engine& engine, int px, int py) {
  ChoiceMenu& menu = engine.choice;
  const int previous = menu.selection;
  menu.selection = areaAt(engine, px, py);
  const bool entered = menu.selection != previous && menu.selection > 0;
  // Both 0 and -1 mean that no area is selected, hence the test for > 0 before the index.
  const BackScreenArea* area = menu.selection > 0 ? &menu.areas[static_cast<std::size_t>(menu.selection - 1)] : nullptr;
  if (area && !area->pictureName.empty()) {
    // The picture is loaded only when the selection changes; moving about within one area keeps
    // what the overlay already holds.
    if (menu.selection != previous)
      graphics::loadPicture(graphics::gamePictures(engine), engine.display.surface(WorkSurface::Overlay),
                            area->pictureName.view(), graphics::kScreenWidth, graphics::kScreenHeight);
    engine.layers.setHighlightShown(true);
  } else {
    engine.layers.setHighlightShown(false);
  }
  // `entered` requires a selection above 0, so `area` is not null here.
  if (entered) sound::playAreaSound(engine, area->soundName.view());
}

// The centres are worked out anew from the map at each step, so they always match the map now
// loaded.
void backScreenStep(Engine& engine, Direction direction) {
  const std::vector<std::optional<AreaPoint>> centres = mapAreaCentres(engine);
  const int target = nextArea(centres, {engine.shell.mouseX, engine.shell.mouseY}, engine.choice.selection, direction);
  if (target == 0) return;
  // Dereferenced without a test, so nextArea must return only areas that have a centre on the map.
  const AreaPoint centre = *centres[static_cast<std::size_t>(target - 1)];
  engine.shell.mouseX = centre.x;
  engine.shell.mouseY = centre.y;
  // Hovers at once instead of waiting for the pointer to report its move. Should a hover at the
  // same point follow, the selection is unchanged and the sound does not play again.
  backScreenHover(engine, centre.x, centre.y);
  engine.platform.movePointer(centre.x, centre.y);
}

void backScreenClick(Engine& engine, int px, int py) {
  // Read again from the click's own position, not taken from the last hover. A click outside the
  // areas leaves the choice waiting.
  engine.choice.selection = areaAt(engine, px, py);
  if (engine.choice.selection <= 0) return;
  engine.wait.clickWait = false;
  engine.wait.backScreenChoiceWait = false;
  engine.layers.setHighlightShown(false);
  // Called last: it uses the selection set above to find the marker, then resets it.
  makeChoice(engine);
}

void presentChoiceMap(Engine& engine) {
  // The map changes only with the lines that load it, and they mark the frame.
  if (!engine.display.open || !graphics::takeFrameChange(engine.display)) return;
  graphics::blit(engine.display.surface(WorkSurface::ChoiceMap),
                 graphics::Rect{0, 0, graphics::kScreenWidth, graphics::kScreenHeight}, engine.display.backSurface, 0,
                 0, graphics::BlitKey::Ignore);
  graphics::presentFrame(engine);
}

}  // namespace script
