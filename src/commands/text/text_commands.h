// Scenario commands of the speech and narration windows and the text style.
#pragma once

#include <optional>

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace text {

// "＃セリフ", "＃セリフオフ", "＃セリフ位置", "＃セリフ枠", "＃セリフ半透明".
void speechCommand(Engine& engine, const script::KeywordRow& row);
void speechOffCommand(Engine& engine, const script::KeywordRow& row);
void speechPositionCommand(Engine& engine, const script::KeywordRow& row);
void speechFrameCommand(Engine& engine, const script::KeywordRow& row);
void speechTranslucentCommand(Engine& engine, const script::KeywordRow& row);
// "＃文章", "＃文章半透明オン", "＃文章半透明オフ". "＃文章オフ" hides the
// front layer, as "＃最前景オフ" does.
void narrationCommand(Engine& engine, const script::KeywordRow& row);
void narrationDimOnCommand(Engine& engine, const script::KeywordRow& row);
void narrationDimOffCommand(Engine& engine, const script::KeywordRow& row);
// "＃文字": the style of the following text; nothing is drawn.
void textStyleCommand(Engine& engine, const script::KeywordRow& row);
// "＃クリック待ち": the style of its line, then a click wait.
void clickWaitCommand(Engine& engine, const script::KeywordRow& row);
// "＃一文字", "＃１文字", "＃1文字", with "オフ" to end typing.
void typewriterCommand(Engine& engine, const script::KeywordRow& row);
// "＃フォント": the face of the text style.
void fontCommand(Engine& engine, const script::KeywordRow& row);

// The next parameter line as an expression; an empty line is reported with
// the message (the empty line as its detail), a failed evaluation with its
// own text, and both give nothing.
std::optional<int> readValueLine(Engine& engine, const char* missingMessageUtf8);

// Start-up: the default speech frame and the first text font.
void prepareTextWindows(Engine& engine);
// The restart's stop-all step: the speech window is hidden.
void stopTextWindows(Engine& engine);

}  // namespace text
