// Applying the keywords of a line to the text style.
#include "commands/text/text_style.h"

#include "commands/engine.h"
#include "text/text_keywords.h"

namespace text {

void applyTextStyle(Engine& engine, std::string_view line) {
  TextStyle& style = engine.textStyle;
  style.colour = colourOfLine(line);
  style.size = sizeOfLine(line);
  createTextFont(engine);
}

void createTextFont(Engine& engine) {
  TextStyle& style = engine.textStyle;
  style.font = makeTextFont(engine.fonts, style.face, style.size);
  if (!style.font.face) style.font = makeTextFont(engine.fonts, core::sjis(kProportionalGothic), style.size);
}

}  // namespace text
