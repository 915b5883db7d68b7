// The stores of "＃クリック位置" and of the scroll click waits.
#include "commands/script/click_position.h"

#include <string>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "core/cp932.h"
#include "vars/variable_table.h"

namespace script {

// Finishes two kinds of click wait by writing an X and a Y value into numeric variables whose
// names stand on two successive script lines. Both stores end their wait first, then read the name
// at the current line, look it up, store and step one line on. X is therefore already stored when
// the Y line turns out to be wrong.
void clickPositionStore(Engine& engine, int x, int y) {
  script::endClickPositionWait(engine.wait);
  const struct {
    const char* notGiven;
    const char* notDeclared;
    int value;
  } axes[] = {
      {"＃クリック位置のＸを代入する変数が", "＃クリック位置のＸを代入する 変数 が宣言されていません", x},
      {"＃クリック位置のＹを代入する変数が", "＃クリック位置のＹを代入する 変数 が宣言されていません", y},
  };
  // Each round reads whatever line is current, so the step at its end is what brings the Y name up
  // for the second round. An error returns before that step.
  for (const auto& axis : axes) {
    const std::string name(script::commandLine(engine));
    if (name.empty()) {
      script::reportScriptErrorText(engine, axis.notGiven, "指定されていません");
      return;
    }
    const int variable = vars::findNumericVariable(engine.variables, name);
    // The lookup gives an index, so 0 is a valid variable and only a negative result means the
    // name is not declared.
    if (variable < 0) {
      script::reportScriptError(engine, core::sjis(axis.notDeclared), name);
      return;
    }
    vars::storeNumeric(engine.variables, variable, axis.value);
    script::skipParameterLines(engine, 1);
  }
}

namespace {

struct ScrollClickMessages {
  const char* xNotDeclared;
  const char* yNotGiven;
  const char* yNotDeclared;
};

ScrollClickMessages scrollClickMessages(graphics::ScrollLayer layer) {
  switch (layer) {
    case graphics::ScrollLayer::Background:
      return {"絵スクロールのＸを代入する 変数 が宣言されていません", "絵スクロールのＹを代入する変数が",
              "絵スクロールのＹを代入する 変数 が宣言されていません"};
    case graphics::ScrollLayer::Character:
      return {"人物スクロールのＸを代入する 変数 が宣言されていません", "人物スクロールのＹを代入する変数が",
              "人物スクロールのＹを代入する 変数 が宣言されていません"};
    case graphics::ScrollLayer::Foreground: break;
  }
  // Foreground leaves the switch by its break and gets its messages here, so the function returns
  // a value on every path.
  return {"前景スクロールのＸを代入する 変数 が宣言されていません", "前景スクロールのＹを代入する変数が",
          "前景スクロールのＹを代入する 変数 が宣言されていません"};
}

}  // namespace

void scrollClickStore(Engine& engine, graphics::ScrollLayer layer) {
  const ScrollClickMessages messages = scrollClickMessages(layer);
  graphics::LayerScroll& scroll = engine.layers.scroll(layer);
  // The offsets are copied before the scroll is stopped, so the stored values are those at the
  // moment of the click whatever stopping does to the scroll's state.
  const int x = scroll.x;
  const int y = scroll.y;
  graphics::stopScroll(scroll);
  scroll.clickWait = false;

  const std::string xName(script::commandLine(engine));
  // Without an X name no Y line is expected: one line is passed over, not two.
  if (xName.empty()) {
    script::skipParameterLines(engine, 1);
    return;
  }
  const int xVariable = vars::findNumericVariable(engine.variables, xName);
  if (xVariable < 0) {
    script::reportScriptError(engine, core::sjis(messages.xNotDeclared), xName);
    return;
  }
  vars::storeNumeric(engine.variables, xVariable, x);
  script::skipParameterLines(engine, 1);

  const std::string yName(script::commandLine(engine));
  // Once X has been named, Y is required, so an empty line here is an error and not a way to leave
  // Y out.
  if (yName.empty()) {
    script::reportScriptErrorText(engine, messages.yNotGiven, "指定されていません");
    return;
  }
  const int yVariable = vars::findNumericVariable(engine.variables, yName);
  if (yVariable < 0) {
    script::reportScriptError(engine, core::sjis(messages.yNotDeclared), yName);
    return;
  }
  vars::storeNumeric(engine.variables, yVariable, y);
  script::skipParameterLines(engine, 1);
}

}  // namespace script
