// The branch commands: a block whose marker is chosen from values, without
// the player. "＃分岐範囲" compares a value with ascending boundaries,
// "＃分岐最大" picks the largest of several values, "＃分岐文字" compares a
// string variable with a text.
#pragma once

class Engine;

namespace script {

struct KeywordRow;

void branchByRangeCommand(Engine& engine, const KeywordRow& row);
void branchOnLargestCommand(Engine& engine, const KeywordRow& row);
void branchOnTextCommand(Engine& engine, const KeywordRow& row);

}  // namespace script
