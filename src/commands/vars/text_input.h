// "＃文字入力": the in-game text field that fills a string variable. While it
// is open the main loop routes the keyboard to it.
#pragma once

#include <string_view>

#include "graphics/surface.h"
#include "platform/platform.h"
#include "vars/text_input_state.h"

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace vars {

// Bytes kept from the field on confirmation.
inline constexpr std::size_t kStoredInputBytes = 79;

void textInputCommand(Engine& engine, const script::KeywordRow& row);
// The player pressed Enter: the first 79 bytes become the variable's value.
void textInputConfirmed(Engine& engine, std::string_view text);

// Takes the keyboard while the field is open: true when the event was the
// field's. Esc does not close the field.
bool routeTextInput(Engine& engine, const platform::InputEvent& event);

// Draws the open field over the composed frame.
void drawTextInputField(Engine& engine, graphics::Surface& frame);

}  // namespace vars
