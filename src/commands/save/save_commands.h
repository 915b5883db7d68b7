// "＃セーブ" and "＃ロード", plain and confirming, and the two file operations
// behind them.
#pragma once

#include <string_view>

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace save {

void saveCommand(Engine& engine, const script::KeywordRow& row);
void loadCommand(Engine& engine, const script::KeywordRow& row);

// Writes the whole state under `name` in the game folder. The text goes to a
// temporary file first, which replaces the old save only once complete.
void writeSaveFile(Engine& engine, std::string_view name);

enum class LoadOutcome { Failed, Loaded, PositionRestored };
// Reads the file named on the line after currentLine (moving onto it); with
// "復帰" on the command line the position and call stack are restored too.
LoadOutcome readSaveFile(Engine& engine);

}  // namespace save
