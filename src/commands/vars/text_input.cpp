// The text field of "＃文字入力": opening, typing, confirming and drawing.
#include "commands/vars/text_input.h"

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"
#include "text/text_input_field.h"
#include "vars/text_substitution.h"

namespace vars {
namespace {

// The field keeps what fits a work text; only the first 79 bytes are stored.
constexpr std::size_t kFieldBytes = 255;

// Walks from the front, because a Shift-JIS byte seen from the end does not tell whether it is a
// character of its own or the second half of one. `last` stops at the start of the final
// character: for characters of 1, 2 and 2 bytes it becomes 0, 1 and 3, and the five bytes shrink
// to three.
void eraseLastCharacter(std::string& field) {
  std::size_t last = 0;
  for (std::size_t position = 0; position < field.size(); position += core::characterLength(field, position))
    last = position;
  field.resize(field.empty() ? 0 : last);
}

}  // namespace

void textInputCommand(Engine& engine, const script::KeywordRow& row) {
  if (engine.settings.windowMode == session::WindowMode::FullScreen) {
    script::reportScriptError(engine, core::sjis("フル・スクリーンでは文字入力はできません"),
                              script::commandLine(engine));
    return;
  }
  const std::string_view name = script::nextParameterLine(engine);
  const int index = findStringVariable(engine.strings, name);
  if (index < 0) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  // The target is remembered as an index because the value arrives later, through routeTextInput
  // and textInputConfirmed, after this command has returned.
  engine.textInput.inputTarget = index;
  engine.textInput.field.clear();
  const graphics::Rect& area = text::kInputFieldRect;
  engine.platform.beginTextInput({area.x, area.y, area.width, area.height});
  engine.textInput.textInputOpen = true;
}

void textInputConfirmed(Engine& engine, std::string_view text) {
  TextInputState& input = engine.textInput;
  // Only the store depends on a valid target. The closing steps below run either way, so the field
  // cannot stay open for want of one.
  if (input.inputTarget >= 0 && input.inputTarget < kStringSlots)
    engine.strings.values[static_cast<std::size_t>(input.inputTarget)].assign(cutAtCharacter(text, kStoredInputBytes));
  engine.textInput.textInputOpen = false;
  // -1 fails the range test above, so it stands for "no variable is waiting".
  input.inputTarget = -1;
  input.field.clear();
  engine.platform.endTextInput();
}

bool routeTextInput(Engine& engine, const platform::InputEvent& event) {
  if (!engine.textInput.textInputOpen) return false;
  using Type = platform::InputEvent::Type;
  std::string& field = engine.textInput.field;
  switch (event.type) {
    case Type::TextInput:
      // The typed text comes as UTF-8 while the field holds Shift-JIS. It is converted before the
      // cut, so kFieldBytes counts Shift-JIS bytes.
      field += core::utf8ToShiftJis(event.text);
      field.resize(cutAtCharacter(field, kFieldBytes).size());
      return true;
    case Type::TextBackspace: eraseLastCharacter(field); return true;
    case Type::KeyDown:
      // Every key belongs to the field; only Enter does anything.
      if (event.key == platform::Key::Enter) textInputConfirmed(engine, std::string(field));
      return true;
    // Other kinds of event go back to the caller even while the field is open.
    default: return false;
  }
}

void drawTextInputField(Engine& engine, graphics::Surface& frame) {
  if (engine.textInput.textInputOpen) text::drawTextInputField(engine.defaultText, engine.textInput.field, frame);
}

}  // namespace vars
