// The store of "＃クリック位置": the click that ends the wait is written
// into the two numeric variables named on the lines after the command.
#pragma once

class Engine;

namespace shell {

// currentLine stands on the X name line. After a complete store the next
// line to run is the one after the Y name line; after an error currentLine
// stays on the line that failed.
void clickPositionStore(Engine& engine, int x, int y);

}  // namespace shell
