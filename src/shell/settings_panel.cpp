// The settings panel's rows, input and drawing.
#include "shell/settings_panel.h"

#include <algorithm>
#include <string>

#include "commands/engine.h"
#include "core/cp932.h"
#include "graphics/display.h"
#include "shell/notice_board.h"
#include "shell/player_volume.h"

namespace shell {
namespace {

using platform::InputEvent;
using platform::Key;
using session::PanelRow;

// Box size, drawing and click handling all derive from this height, so a change here moves them
// together.
constexpr int kRowHeight = 24;
constexpr int kPanelWidth = 400;
constexpr int kPanelPadding = 12;
// Where the values begin, from the backing's left edge.
constexpr int kValueColumn = 250;
constexpr graphics::Rgb kChosenRowBacking{70, 70, 110};

// The cast checks nothing: callers must pass 0 to kPanelRows - 1, and the rows' enumeration must
// number its values in the order they are shown.
PanelRow rowAt(int index) { return static_cast<PanelRow>(index); }

const char* labelOf(PanelRow row) {
  switch (row) {
    case PanelRow::Master: return "音量";
    case PanelRow::Music: return "音楽";
    case PanelRow::Effects: return "効果音";
    case PanelRow::AutoAdvance: return "オート";
    case PanelRow::AutoAdvanceSpeed: return "オートの速さ";
    case PanelRow::SkipScope: return "スキップ";
    case PanelRow::ClickFinishesTyping: return "クリックで文字を全表示";
    case PanelRow::ScaleFilter: return "拡大の仕方";
    case PanelRow::FullScreen: return "全画面";
  }
  return "";
}

const char* onOff(bool on) { return on ? "オン" : "オフ"; }

// One of the values of an enumeration from 0 to `last`, moved by `step` and
// held at its ends.
template <typename Value>
Value stepped(Value value, int step, Value last) {
  // Working on plain integers lets the step leave the range before the clamp: Fast plus 1 is one
  // past `last` and comes back as Fast.
  return static_cast<Value>(std::clamp(static_cast<int>(value) + step, 0, static_cast<int>(last)));
}

// Reads each value from where it is in force (volume levels, reading aids, settings, platform), so
// the panel holds no second copy that could fall out of step. The text is UTF-8 until it is drawn.
std::string valueOf(const Engine& engine, PanelRow row) {
  const sound::VolumeLevels& levels = engine.playerVolume.levels;
  const session::PlayerChoices& choices = engine.settingsPanel.choices;
  switch (row) {
    case PanelRow::Master: return std::to_string(levels.master) + "%";
    case PanelRow::Music: return std::to_string(levels.music) + "%";
    case PanelRow::Effects: return std::to_string(levels.effects) + "%";
    case PanelRow::AutoAdvance: return onOff(engine.readingAids.autoAdvance);
    case PanelRow::AutoAdvanceSpeed:
      switch (choices.autoAdvanceSpeed) {
        case session::AutoAdvanceSpeed::Slow: return "遅い";
        case session::AutoAdvanceSpeed::Normal: return "普通";
        case session::AutoAdvanceSpeed::Fast: return "速い";
      }
      return "";
    case PanelRow::SkipScope: return engine.settings.skipScope == session::SkipScope::All ? "すべて" : "既読のみ";
    case PanelRow::ClickFinishesTyping: return onOff(choices.clickFinishesTyping);
    case PanelRow::ScaleFilter:
      switch (engine.platform.scaleFilter()) {
        case platform::ScaleFilter::Nearest: return "ドット";
        case platform::ScaleFilter::Sharp: return "くっきり";
        case platform::ScaleFilter::Smooth: return "なめらか";
      }
      return "";
    case PanelRow::FullScreen: return onOff(engine.platform.fullScreen());
  }
  return "";
}

// Left (-1) or right (+1) on the chosen row.
void changeRow(Engine& engine, int step) {
  session::PlayerChoices& choices = engine.settingsPanel.choices;
  // Each case acts at once on the running game; nothing is held back until the panel closes.
  switch (engine.settingsPanel.row) {
    case PanelRow::Master:
      changePlayerVolume(engine, session::VolumeSetting::Master, step * session::kVolumeStep);
      break;
    case PanelRow::Music: changePlayerVolume(engine, session::VolumeSetting::Music, step * session::kVolumeStep); break;
    case PanelRow::Effects:
      changePlayerVolume(engine, session::VolumeSetting::Effects, step * session::kVolumeStep);
      break;
    case PanelRow::AutoAdvance:
      // The direction sets the value instead of toggling it: right always means on and left off,
      // so a second press the same way changes nothing. The other two-way rows work alike.
      engine.readingAids.autoAdvance = step > 0;
      // The delay counts from the panel's closing.
      engine.readingAids.clickWaitTimed = false;
      break;
    case PanelRow::AutoAdvanceSpeed:
      choices.autoAdvanceSpeed = stepped(choices.autoAdvanceSpeed, step, session::AutoAdvanceSpeed::Fast);
      break;
    case PanelRow::SkipScope:
      engine.settings.skipScope = step > 0 ? session::SkipScope::All : session::SkipScope::ReadOnly;
      break;
    case PanelRow::ClickFinishesTyping: choices.clickFinishesTyping = step > 0; break;
    case PanelRow::ScaleFilter:
      engine.platform.setScaleFilter(stepped(engine.platform.scaleFilter(), step, platform::ScaleFilter::Smooth));
      break;
    case PanelRow::FullScreen:
      // Asked again, the open window keeps itself and takes the mode.
      engine.platform.createWindow(core::shiftJisToUtf8(engine.settings.windowTitle.view()),
                                   step > 0 ? platform::DisplayMode::FullScreen : platform::DisplayMode::Windowed);
      break;
  }
}

void moveRow(Engine& engine, int step) {
  const int index = static_cast<int>(engine.settingsPanel.row) + step;
  // Adding kPanelRows first keeps the remainder from going negative: up from row 0 gives -1, then
  // kPanelRows - 1, the last row. Down from the last row gives 0.
  engine.settingsPanel.row = rowAt((index + session::kPanelRows) % session::kPanelRows);
}

void closePanel(Engine& engine) {
  engine.settingsPanel.open = false;
  // Makes readingAidsStep start a new delay, so time spent in the panel does not count towards
  // auto-advance.
  engine.readingAids.clickWaitTimed = false;
  keepPlayerSettingsChange(engine);
}

// A click on a row chooses it; on its value, the left half lowers it and
// the right half raises it.
void clickPanel(Engine& engine, int x, int y) {
  // The box is computed for the fixed screen size, while drawing uses the frame's size; event
  // positions match the drawn rows only when the two sizes agree.
  const graphics::Rect box = settingsPanelBox(graphics::kScreenWidth, graphics::kScreenHeight);
  // The 1 taken off is the heading's row. A click 66 below the box's top gives (66 - 12) / 24 = 2,
  // so index 1, the second row.
  const int rowIndex = (y - box.y - kPanelPadding) / kRowHeight - 1;
  // The heading gives index -1 and the lower padding gives kPanelRows; neither is a row.
  if (x < box.x || x >= box.x + box.width || y < box.y + kPanelPadding + kRowHeight || rowIndex < 0 ||
      rowIndex >= session::kPanelRows)
    return;
  // The row must be set before changeRow, which acts on the chosen row.
  engine.settingsPanel.row = rowAt(rowIndex);
  // The value area runs from 250 to 399 within the box, so its middle is at 325: 324 lowers the
  // value and 325 raises it.
  const int valueMiddle = box.x + kValueColumn + (box.width - kValueColumn) / 2;
  if (x >= box.x + kValueColumn) changeRow(engine, x < valueMiddle ? -1 : 1);
}

void blendRect(graphics::Surface& frame, graphics::Rect box, graphics::Rgb colour, bool rounded) {
  const graphics::PixelFormat& format = frame.format();
  // Clipping keeps pixel access inside the frame when the box reaches past it.
  const graphics::Rect shown = graphics::clipTo(box, frame.width(), frame.height());
  for (int y = shown.y; y < shown.y + shown.height; ++y)
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      // Measured from the unclipped box, so the rounded corners stay in place even when part of
      // the box is cut off.
      if (rounded && !insideRoundedBox(box.width, box.height, x - box.x, y - box.y)) continue;
      const graphics::Rgb under = graphics::unpackColour(format, frame.pixel(x, y));
      frame.setPixel(x, y, graphics::packColour(format, blendColour(under, colour, kNoticeBackingOpacity)));
    }
}

}  // namespace

graphics::Rect settingsPanelBox(int frameWidth, int frameHeight) {
  // The extra row is the heading, and the padding counts once above and once below.
  const int height = (session::kPanelRows + 1) * kRowHeight + 2 * kPanelPadding;
  return {(frameWidth - kPanelWidth) / 2, (frameHeight - height) / 2, kPanelWidth, height};
}

bool routeSettingsPanel(Engine& engine, const InputEvent& event) {
  const bool key = event.type == InputEvent::Type::KeyDown;
  session::SettingsPanel& panel = engine.settingsPanel;
  if (!panel.open) {
    // F2 is left to the other handlers while text is being typed, the backlog is open or a movie
    // plays.
    if (!key || event.key != Key::F2 || engine.textInput.textInputOpen || engine.readingAids.backlogOpen ||
        engine.movie.moviePlaying)
      return false;
    panel.open = true;
    graphics::markFrameChanged(engine.display);
    return true;
  }
  // Any input while open asks for a redraw, even if it turns out to change nothing.
  graphics::markFrameChanged(engine.display);
  switch (event.type) {
    // The panel closes and its choices are kept first; returning false then lets the request
    // travel on.
    case InputEvent::Type::CloseRequest: closePanel(engine); return false;
    case InputEvent::Type::LeftButtonDown: clickPanel(engine, event.x, event.y); return true;
    case InputEvent::Type::KeyDown:
      switch (event.key) {
        case Key::Up: moveRow(engine, -1); return true;
        case Key::Down: moveRow(engine, 1); return true;
        case Key::Left: changeRow(engine, -1); return true;
        case Key::Right:
        // Enter does the same as Right, so on an on/off row it switches on but never off.
        case Key::Enter: changeRow(engine, 1); return true;
        case Key::Escape:
        // Esc is used up here and only closes the panel.
        case Key::F2: closePanel(engine); return true;
        default: return true;
      }
    default: return true;
  }
}

void drawSettingsPanel(Engine& engine, graphics::Surface& frame) {
  if (!engine.settingsPanel.open) return;
  const graphics::Rect box = settingsPanelBox(frame.width(), frame.height());
  // Order matters: the backing blends with the game's picture, the chosen row's bar with the
  // backing, and text goes on top.
  blendRect(frame, box, kNoticeBacking, true);
  text::DrawStyle style;
  style.pixelHeight = kNoticeCell;
  style.colour = kNoticeText;
  text::TextRenderer& renderer = engine.defaultText;
  // Centres the text in the height of its row.
  const int textInset = (kRowHeight - kNoticeCell) / 2;
  int y = box.y + kPanelPadding;
  renderer.drawText(frame, box.x + kPanelPadding, y + textInset, core::sjis("設定 (F2 / Esc で閉じる)"), style);
  for (int index = 0; index < session::kPanelRows; ++index) {
    // Stepping before drawing leaves the first line to the heading: row 0 starts at 12 + 24 = 36
    // below the box's top, the same place clickPanel reckons with.
    y += kRowHeight;
    const PanelRow row = rowAt(index);
    if (row == engine.settingsPanel.row)
      blendRect(frame, {box.x + kPanelPadding / 2, y, box.width - kPanelPadding, kRowHeight}, kChosenRowBacking, false);
    renderer.drawText(frame, box.x + kPanelPadding, y + textInset, core::sjis(labelOf(row)), style);
    renderer.drawText(frame, box.x + kValueColumn, y + textInset, core::sjis("＜ " + valueOf(engine, row) + " ＞"),
                      style);
  }
}

}  // namespace shell
