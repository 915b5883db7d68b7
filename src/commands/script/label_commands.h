// "＃GO" / "＃ＧＯ": the jump to a label of the loaded scenario.
#pragma once

class Engine;

namespace script {

struct KeywordRow;

// Reads the label name from the next line and continues after the label;
// a missing label is reported and execution goes on after the name line.
void goCommand(Engine& engine, const KeywordRow& row);

}  // namespace script
