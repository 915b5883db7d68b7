// The notices drawn over the frame.
#include "shell/notices.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/engine.h"
#include "graphics/display.h"
#include "script/choice_menu.h"
#include "shell/notice_board.h"
#include "text/text_input_field.h"
#include "text/window_drawing.h"

namespace shell {
namespace {

// Text and backing of one notice laid over the frame at `opacity`: the text
// is drawn white on black in a surface of its own, whose white pixels then
// take the text's colour and the others inside the outline the backing's.
void drawNotice(graphics::Surface& frame, text::TextRenderer& renderer, std::string_view shiftJisText,
                graphics::Rect box, int opacity) {
  const graphics::PixelFormat& format = frame.format();
  // The scratch surface takes the frame's format, so a pixel read back from it can be compared
  // with `textPixel` as a raw value.
  graphics::Surface lettering(box.width, box.height, format);
  text::DrawStyle style;
  style.pixelHeight = kNoticeCell;
  style.colour = kNoticeText;
  renderer.drawText(lettering, kNoticePaddingX, kNoticePaddingY, shiftJisText, style);
  const std::uint32_t textPixel = graphics::packColour(format, kNoticeText);
  // The backing fades along with the text but stays fainter: opacity 255 gives 192, and 128 gives
  // 128 * 192 / 255 = 96. Multiplying before dividing keeps the whole-number result from falling
  // to 0.
  const int backingOpacity = opacity * kNoticeBackingOpacity / kFullOpacity;
  // Only the part inside the frame is walked, while `inX` and `inY` still count from the unclipped
  // box, so letters and rounded corners keep their place when the box hangs over an edge.
  const graphics::Rect shown = graphics::clipTo(box, frame.width(), frame.height());
  for (int y = shown.y; y < shown.y + shown.height; ++y)
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      const int inX = x - box.x;
      const int inY = y - box.y;
      if (!insideRoundedBox(box.width, box.height, inX, inY)) continue;
      // Only an exact match counts as a letter; a pixel of any other value takes the backing's
      // colour.
      const bool lettered = lettering.pixel(inX, inY) == textPixel;
      const graphics::Rgb under = graphics::unpackColour(format, frame.pixel(x, y));
      const graphics::Rgb blended = lettered ? blendColour(under, kNoticeText, opacity)
                                             : blendColour(under, kNoticeBacking, backingOpacity);
      frame.setPixel(x, y, graphics::packColour(format, blended));
    }
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 100 and
// one starting at 100 give false.
bool overlaps(graphics::Rect a, graphics::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether the box would stand over text of the game: a window that holds
// text, or narration's letters on the front layer.
bool coversGameText(Engine& engine, graphics::Rect box) {
  // Hiding the windows matters to the speech window and the variable display; the choice window
  // and the input dialog below are tested whatever this says.
  const bool windowsShown = !engine.textPage.windowsHidden;
  const text::DialogueWindow& speech = engine.dialogueWindow;
  if (windowsShown && speech.shown && overlaps(box, {speech.x, speech.y, speech.width, speech.height})) return true;
  const text::VariableDisplay& variables = engine.variableDisplay;
  if (windowsShown && variables.shown && overlaps(box, {variables.x, variables.y, variables.width, variables.height()}))
    return true;
  if (engine.wait.choiceWait && overlaps(box, script::drawnWindowRect(engine.choice))) return true;
  if (engine.textInput.textInputOpen && overlaps(box, text::kInputDialogRect)) return true;
  if (!engine.textWindow.ownsFrontSurface || text::narrationHidden(engine.textWindow, engine.textPage)) return false;
  const graphics::Surface& front = engine.display.surface(graphics::WorkSurface::Front);
  const std::optional<std::uint32_t> key = front.colourKey();
  // Without a colour key the letters cannot be told from the layer's background, so the layer
  // counts as holding no text.
  if (!key) return false;
  const graphics::Rect rows = graphics::clipTo(box, front.width(), front.height());
  for (int y = rows.y; y < rows.y + rows.height; ++y) {
    const graphics::Surface::ColumnSpan ink = front.keyedContent(y, *key);
    // An empty span means a row without letters. A row gives a single span, so a box standing in a
    // gap between two letters of it still counts as covering text.
    if (ink.first < ink.end && ink.first < box.x + box.width && box.x < ink.end) return true;
  }
  return false;
}

}  // namespace

void showNotice(Engine& engine, session::NoticeKind kind, std::string shiftJisText, std::uint32_t lifeMilliseconds) {
  postNotice(engine.notices, kind, std::move(shiftJisText), engine.platform.tickCount(), lifeMilliseconds);
  graphics::markFrameChanged(engine.display);
}

void showHeldNotice(Engine& engine, session::NoticeKind kind, std::string shiftJisText) {
  holdNotice(engine.notices, kind, std::move(shiftJisText), engine.platform.tickCount());
  graphics::markFrameChanged(engine.display);
}

void noticesStep(Engine& engine) {
  const std::uint32_t now = engine.platform.tickCount();
  const bool dropped = dropFadedNotices(engine.notices, now);
  // A notice that went is no longer in the list, yet the last frame may still show it, so the drop
  // asks for a frame by itself.
  if (dropped || noticesNeedFrame(engine.notices, now)) graphics::markFrameChanged(engine.display);
}

void drawNotices(Engine& engine, graphics::Surface& frame) {
  session::Notices& notices = engine.notices;
  // The clock is read once, so that every notice's opacity belongs to the same moment.
  const std::uint32_t now = engine.platform.tickCount();
  const auto measure = [&engine](std::string_view text) { return engine.defaultText.measureWidth(text, kNoticeCell); };
  std::vector<std::string> texts;
  std::vector<int> widths;
  // The widths are those of the fitted texts, not of the full ones, so each backing matches what
  // is drawn. `texts`, `widths` and `boxes` follow the order of `notices.shown` and are used below
  // by the same index.
  for (const session::Notice& notice : notices.shown) {
    texts.push_back(fitNoticeText(notice.text, widestNoticeText(frame.width()), measure));
    widths.push_back(measure(texts.back()));
  }
  const std::vector<graphics::Rect> boxes = placeNoticeStack(
      widths, frame.width(), frame.height(), [&engine](graphics::Rect box) { return coversGameText(engine, box); });
  // The list is rebuilt at each drawing, with an entry even for a notice at opacity 0, so that it
  // keeps step with `notices.shown` and noticesStep compares against what this frame really shows.
  notices.drawnOpacities.clear();
  for (std::size_t index = 0; index < notices.shown.size(); ++index) {
    const int opacity = noticeOpacity(notices.shown[index], now);
    notices.drawnOpacities.push_back(opacity);
    if (opacity > 0) drawNotice(frame, engine.defaultText, texts[index], boxes[index], opacity);
  }
}

}  // namespace shell
