// Painting of the error screen.
#include "commands/script/error_screen.h"

#include <cstdio>
#include <string>

#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "core/cp932.h"
#include "core/report_line.h"

namespace script {
namespace {

// Shows a script error as a full screen, holds the game until a press, and keeps a bounded list of
// what was shown. Both report functions end in the same path; the text variant only converts its
// UTF-8 arguments to Shift_JIS first. When the list is full, the earliest reports stay and later
// ones are merely counted.
void record(ErrorReports& reports, std::string_view message, std::string_view detail) {
  if (reports.shown.size() >= ErrorReports::kKept) {
    ++reports.dropped;
    return;
  }
  reports.shown.push_back({std::string(message), std::string(detail)});
}

// The label brings the opening bracket and this adds the closing one. The value is inserted
// unconverted between converted parts, so it must already be Shift_JIS.
std::string bracketed(std::string_view labelUtf8, std::string_view value) {
  return core::sjis(labelUtf8) + std::string(value) + core::sjis("」");
}

}  // namespace

void reportScriptError(Engine& engine, std::string_view message, std::string_view detail) {
  // With reports off, or without an open display, the error leaves no trace: no screen, no hold,
  // no record and no line on standard error. The script is not stopped by it either.
  if (engine.dispatcherState.errorReportsOff) return;
  graphics::DisplayContext& display = engine.display;
  if (!display.open) return;

  const std::string lineText = std::to_string(engine.currentLine + 1) + core::sjis(" 行目が間違っています");
  const struct {
    int x;
    int y;
    std::string text;
  } texts[] = {
      {100, 100, std::string(message)},
      {100, 150, std::string(detail)},
      {20, 250, core::sjis("●詳しい情報---------------------------------------------")},
      {50, 270, std::string(engine.callStack.currentFileName())},
      {50, 290, lineText},
      {20, 330, core::sjis("●現在のパス（ファイルの場所）")},
      {50, 350, bracketed("シナリオのパス 「", engine.assets.scenarioFolder.view())},
      {50, 370, bracketed("絵のパス       「", engine.assets.pictureFolder.view())},
      {50, 390, bracketed("音のパス       「", engine.assets.soundFolder.view())},
      {50, 410, bracketed("MIDIのパス     「", engine.assets.midiFolder.view())},
  };

  graphics::fillRect(display.backSurface, 0, 0, graphics::kScreenWidth, graphics::kScreenHeight, 255, 0, 0);
  // The white panel spans y 250 to 460 and so holds the details, whose rows start between 250 and
  // 410. The message and its detail, at 100 and 150, stand on the red above it.
  graphics::fillRect(display.backSurface, 20, 250, 600, 210, 255, 255, 255);
  const text::DrawStyle style{.colour = {0, 0, 0}, .opaqueBackground = true, .background = {255, 255, 255}};
  for (const auto& item : texts) engine.defaultText.drawText(display.backSurface, item.x, item.y, item.text, style);
  graphics::presentFrame(engine);
  engine.platform.beep();
  // Set after the frame is presented; dismissErrorScreen is the counterpart that releases the
  // hold.
  holdForDismissal(engine.wait);
  record(engine.errorReports, message, detail);
  // For the author and an editor: the line the screen names, in the form of
  // the checker's findings.
  const std::string line =
      core::reportLine(engine.callStack.currentFileName(), engine.currentLine + 1, message, detail);
  std::fprintf(stderr, "%s\n", line.c_str());
}

void dismissErrorScreen(Engine& engine) {
  // Both flags have to be cleared, since either one left set would still mark the game as waiting.
  engine.wait.errorStop = false;
  engine.wait.clickWait = false;
}

void reportScriptErrorText(Engine& engine, std::string_view messageUtf8, std::string_view detailUtf8) {
  reportScriptError(engine, core::sjis(messageUtf8), core::sjis(detailUtf8));
}

}  // namespace script
