// Calls of sub-scenarios and of the right-click scenario, returns to the
// caller, and the "＃別シナリオ" / "＃右クリックシナリオ" commands.
#pragma once

class Engine;

namespace script {

struct KeywordRow;

// Levels above this depth refuse further calls, so the deepest level is 1001.
inline constexpr int kDeepestCallingDepth = 1000;

enum class CallMode {
  Command,     // "＃別シナリオ": the name (and label) lines follow the command
  RightClick,  // the player's right click: the right-click scenario's file
};

// Loads the called file in place of the store; a file already on the stack
// unwinds to its level instead of nesting. False when the call was refused
// or failed; the failure has been reported and the stack is as before, or,
// for a file too large to hold, the end of the game has been requested.
bool callSubScenario(Engine& engine, CallMode mode);

// Reloads the caller's file and continues after the calling line; a caller's
// file too large to hold requests the end of the game instead.
void returnFromSubScenario(Engine& engine);

// "＃別シナリオ", with a label when the command line contains "ラベル".
void subScenarioCommand(Engine& engine, const KeywordRow& row);

// "＃右クリックシナリオ": names the file the right click calls.
void rightClickScenarioCommand(Engine& engine, const KeywordRow& row);

}  // namespace script
