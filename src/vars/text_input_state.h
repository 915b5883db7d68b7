// The state of the in-game text field of "＃文字入力": which string variable
// it fills and what has been typed so far.
#pragma once

#include <string>

namespace vars {

struct TextInputState {
  // The field is open; it holds the scenario.
  bool textInputOpen = false;
  int inputTarget = -1;
  std::string field;  // Shift_JIS typed so far
};

}  // namespace vars
