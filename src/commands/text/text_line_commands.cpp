// Text lines into the speech window's surface or the narration's front
// surface: pages, append chains and typing.
#include "commands/text/text_line_commands.h"

#include <algorithm>
#include <string>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/text/text_style.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "graphics/picture_files.h"
#include "text/text_keywords.h"

namespace text {
namespace {

// Below the last line of a speech page at least this much stays free.
constexpr int kPageBottomMargin = 20;
constexpr int kLineGap = 2;
// Narration has no pages; past this many lines the dump stops listing them.
constexpr std::size_t kListedPageLines = 64;

const std::string& styleWord() {
  static const std::string word = core::sjis("＃文字");
  return word;
}

// "＃文字" with "追加": the display line goes on after it in a new style.
bool isAppendLine(std::string_view line) {
  static const std::string append = core::sjis("追加");
  return core::beginsWith(line, styleWord()) && core::containsBytes(line, append);
}

// The line `offset` lines after the current one.
std::string_view lineAhead(const Engine& engine, int offset) { return script::parameterLineAhead(engine, offset); }

bool drawsToSpeech(const Engine& engine) { return engine.dialogueWindow.active; }

graphics::Surface& targetSurface(Engine& engine) {
  return engine.display.surface(drawsToSpeech(engine) ? graphics::WorkSurface::SpeechWindow
                                                      : graphics::WorkSurface::Front);
}

// Glyph cells are drawn in the surface's transparent colour: white in the
// speech window, the mask colour on the front layer.
graphics::Rgb cellColour(const Engine& engine) {
  return drawsToSpeech(engine) ? graphics::Rgb{255, 255, 255} : engine.layers.maskColour;
}

int drawSegment(Engine& engine, int x, int y, std::string_view text) {
  const TextStyle& style = engine.textStyle;
  return drawTextString(targetSurface(engine), x, y, text, style.font, style.colour, cellColour(engine));
}

void clearPage(Engine& engine) {
  graphics::Surface& surface = targetSurface(engine);
  if (drawsToSpeech(engine))
    graphics::fillSurfaceWhite(surface);
  else
    graphics::fillRect(surface, {0, 0, graphics::kScreenWidth, graphics::kScreenHeight},
                       graphics::maskPixel(engine.display.pixelFormat, engine.layers));
  engine.textPage.lines.clear();
  engine.textPage.pagesStarted += 1;
  engine.textPage.inSpeechWindow = drawsToSpeech(engine);
}

void listLine(TextPage& page, std::string text) {
  if (page.lines.size() < kListedPageLines) page.lines.push_back(std::move(text));
}

void updateListedLine(TextPage& page, std::string text) {
  if (!page.lines.empty()) page.lines.back() = std::move(text);
}

std::string substituted(Engine& engine, std::string_view line) {
  return vars::substituteTextForDisplay(engine, line, false);
}

// After an append line the next line must be text, not another style line.
bool nextSegmentIsText(Engine& engine) {
  if (!core::beginsWith(script::commandLine(engine), styleWord())) return true;
  script::reportScriptErrorText(engine, "＃文字追加の次の行が", "＃文字となっています。");
  return false;
}

// Moves from a finished segment over its append line to the next segment.
bool stepToNextSegment(Engine& engine) {
  applyTextStyle(engine, script::nextParameterLine(engine));
  script::skipParameterLines(engine, 1);
  return nextSegmentIsText(engine);
}

int segmentY(const Engine& engine, int lineTop) {
  return lineTop + (engine.typewriter.chainHeight - engine.textStyle.size) / 2;
}

void writeTextLine(Engine& engine) {
  TextPage& page = engine.textPage;
  Typewriter& typewriter = engine.typewriter;
  if (page.linesOnPage == 1) {
    page.cursorY = 0;
    clearPage(engine);
  }
  const int y = page.cursorY + kTextInset;
  std::string text = substituted(engine, script::commandLine(engine));

  if (!isAppendLine(lineAhead(engine, 1))) {
    if (typewriter.typewriterMode) {
      typewriter.typingBuffer = std::move(text);
      typewriter.typedChars = 0;
      typewriter.typedSegments.clear();
      engine.typewriter.typingActive = true;
      listLine(page, {});
      return;
    }
    drawSegment(engine, kTextInset, y, text);
    listLine(page, std::move(text));
    page.cursorY += engine.textStyle.size + kLineGap;
    return;
  }

  typewriter.chainHeight = engine.textStyle.size;
  for (int offset = 1; isAppendLine(lineAhead(engine, offset)); offset += 2)
    typewriter.chainHeight = std::max(typewriter.chainHeight, sizeOfLine(lineAhead(engine, offset)));
  if (typewriter.typewriterMode) {
    engine.typewriter.typingActive = true;
    engine.typewriter.typingChain = true;
    typewriter.typedChars = 0;
    typewriter.typedSegments.clear();
    listLine(page, {});
    return;
  }
  int x = kTextInset;
  std::string drawn;
  for (;;) {
    x += drawSegment(engine, x, segmentY(engine, y), text);
    drawn += text;
    if (!isAppendLine(lineAhead(engine, 1))) break;
    if (!stepToNextSegment(engine)) return;
    text = substituted(engine, script::commandLine(engine));
  }
  listLine(page, std::move(drawn));
  // currentLine stays on the last segment; the tick's advance passes the chain.
  page.cursorY += typewriter.chainHeight + kLineGap;
}

// A full speech page: the next line waits for a click and starts a new page.
void pauseAtFullPage(Engine& engine) {
  if (engine.dialogueWindow.active && !lineFits(engine, 1)) script::beginClickWait(engine.wait);
}

void finishTypedLine(Engine& engine, int height) {
  Typewriter& typewriter = engine.typewriter;
  engine.typewriter.typingActive = false;
  engine.typewriter.typingChain = false;
  typewriter.typedChars = 0;
  typewriter.typingOffsetX = 0;
  engine.textPage.cursorY += height + kLineGap;
  if (engine.dialogueWindow.active && !lineFits(engine, 0)) {
    script::beginClickWait(engine.wait);
    engine.typewriter.typingPaused = true;
  }
}

}  // namespace

bool lineFits(const Engine& engine, int offset) {
  std::string_view line = lineAhead(engine, offset);
  if (line.empty()) return true;
  int height = engine.textStyle.size;
  if (core::beginsWith(line, styleWord())) {
    height = sizeOfLine(line);
    offset += 1;
  }
  while (isAppendLine(lineAhead(engine, offset + 1))) {
    height = std::max(height, sizeOfLine(lineAhead(engine, offset + 1)));
    offset += 2;
  }
  return engine.textPage.cursorY + height <= engine.dialogueWindow.height - kPageBottomMargin;
}

void textLine(Engine& engine) {
  TextPage& page = engine.textPage;
  page.linesOnPage += 1;
  if (drawsToSpeech(engine)) {
    if (!lineFits(engine, 0)) {
      page.linesOnPage = 1;
      page.cursorY = 0;
    }
    writeTextLine(engine);
    engine.dialogueWindow.shown = true;
    engine.requests.presentFrame = true;
    // Typed text makes this check too, before its cursor has moved.
    pauseAtFullPage(engine);
    return;
  }
  writeTextLine(engine);
  engine.layers.setShown(graphics::LayerId::Front, true);
  engine.requests.presentFrame = true;
}

void typewriterStep(Engine& engine) {
  Typewriter& typewriter = engine.typewriter;
  TextPage& page = engine.textPage;
  typewriter.typedChars += 1;
  const int lineTop = page.cursorY + kTextInset;
  const int x = typewriter.typingOffsetX + kTextInset;

  if (!engine.typewriter.typingChain) {
    const TakenCharacters taken = takeCharacters(typewriter.typingBuffer, typewriter.typedChars);
    drawSegment(engine, x, lineTop, taken.prefix);
    updateListedLine(page, taken.prefix);
    if (taken.rest > 0) return;
    finishTypedLine(engine, engine.textStyle.size);
    return;
  }

  const std::string text = substituted(engine, script::commandLine(engine));
  const TakenCharacters taken = takeCharacters(text, typewriter.typedChars);
  typewriter.lastSegmentWidth = drawSegment(engine, x, segmentY(engine, lineTop), taken.prefix);
  updateListedLine(page, typewriter.typedSegments + taken.prefix);
  if (taken.rest > 0) return;
  if (isAppendLine(lineAhead(engine, 1))) {
    typewriter.typingOffsetX += typewriter.lastSegmentWidth;
    typewriter.typedChars = 0;
    typewriter.typedSegments += taken.prefix;
    if (!stepToNextSegment(engine)) {
      // The chain is broken: typing ends and the style line is passed over.
      engine.typewriter.typingActive = false;
      engine.typewriter.typingChain = false;
      typewriter.typingOffsetX = 0;
      script::skipParameterLines(engine, 1);
    }
    return;
  }
  script::skipParameterLines(engine, 1);
  finishTypedLine(engine, typewriter.chainHeight);
}

}  // namespace text
