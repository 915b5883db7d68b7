// The stores of "＃クリック位置" and of a scroll's click wait: the click
// position or the scroll's offsets are written into the two numeric
// variables named on the lines after the command.
#pragma once

#include "graphics/layer_state.h"

class Engine;

namespace script {

// currentLine stands on the X name line. After a complete store the next
// line to run is the one after the Y name line; after an error currentLine
// stays on the line that failed.
void clickPositionStore(Engine& engine, int x, int y);

// The click that ends a scroll's click wait stops the scroll and stores its
// offsets into the numeric variables named on the two lines after the
// command. An empty X line stores nothing; the line after it runs next.
void scrollClickStore(Engine& engine, graphics::ScrollLayer layer);

}  // namespace script
