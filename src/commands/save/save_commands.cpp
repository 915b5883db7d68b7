// The save and load commands: file names checked against the game folder,
// whole-file writes through a temporary file, validated loads.
#include "commands/save/save_commands.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "assets/packed_file.h"
#include "assets/work_files.h"
#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/script/scenario_loader.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "save/save_format.h"
#include "script/keyword_row.h"
#include "script/labels.h"

namespace save {
namespace {

using assets::WriteStatus;

using script::reportScriptError;
using script::reportScriptErrorText;

using assets::kLoadWorkFile;
using assets::kSaveWorkFile;

// Gives the folder in Shift_JIS, the encoding of the names and messages it is joined to. A
// trailing "/" is dropped because shownPath adds its own separator: "/games/a/" becomes
// "/games/a".
std::string folderText(const Engine& engine) {
  std::string folder = engine.assets.gameFolder.writeRoot().string();
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return core::utf8ToShiftJis(folder);
}

// The path as messages show it: the game folder, "\" and the name.
std::string shownPath(const Engine& engine, std::string_view name) {
  return folderText(engine) + "\\" + std::string(name);
}

// A name from the scenario stays inside the game folder: no absolute name,
// no drive, no "..".
bool isSaveFileName(std::string_view name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  // The cast is needed because std::isalpha is undefined for negative values, and a Shift_JIS lead
  // byte is negative where char is signed.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  // Looks at each part between separators, so "a\..\b" is refused at its second part while "a\..b"
  // passes. The test is <= so that an empty last part ends the loop normally.
  for (std::size_t start = 0; start <= name.size();) {
    // The end moves by whole characters, since the second byte of a Shift_JIS character can have
    // the value of "\" and must not split the name.
    std::size_t end = start;
    while (end < name.size() && name[end] != '\\' && name[end] != '/') end += core::characterLength(name, end);
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// Written reports nothing, so callers can pass on the result of a write without testing it first.
// Only the open failure shows the path.
void reportWriteFailure(Engine& engine, WriteStatus status, std::string_view path) {
  switch (status) {
    case WriteStatus::OpenFailed:
      reportScriptError(engine, core::sjis("ファイルのオープンに失敗しました"), path);
      break;
    case WriteStatus::WriteFailed:
      reportScriptErrorText(engine, "書き込みエラー発生", "何らかのマシントラブルが考えられます");
      break;
    case WriteStatus::CloseFailed:
      reportScriptErrorText(engine, "ファイルをクローズできません", "何らかのマシントラブルと考えられます");
      break;
    case WriteStatus::Written: break;
  }
}

// The game folder writes through a temporary file, so on any failure the
// old file stays as it was.
WriteStatus writeGameFile(Engine& engine, std::string_view name, std::string_view bytes) {
  return engine.assets.gameFolder.writeFile(name, bytes, engine.save.writeFile);
}

// Replaces all variables with the loaded ones. The indexes go straight into the tables, so the
// loaded lists must already fit them; readSaveFile calls this only with a save that readSaveText
// accepted.
void applyLoaded(Engine& engine, const LoadedSave& loaded) {
  vars::VariableTable& numeric = engine.variables;
  vars::StringVariableTable& strings = engine.strings;
  vars::resetVariables(numeric, strings);
  numeric.count = static_cast<int>(loaded.numeric.size());
  for (std::size_t index = 0; index < loaded.numeric.size(); ++index) {
    numeric.names[index].assign(loaded.numeric[index].first);
    numeric.values[index] = loaded.numeric[index].second;
  }
  // The names were written directly into the table, so the index can be rebuilt only now, when the
  // names and the count are both in place.
  vars::rebuildNameIndex(numeric);
  strings.count = static_cast<int>(loaded.strings.size());
  for (std::size_t index = 0; index < loaded.strings.size(); ++index) {
    strings.names[index].assign(loaded.strings[index].first);
    strings.values[index].assign(loaded.strings[index].second);
  }
}

// False when the position could not be restored (reported).
bool restorePosition(Engine& engine, const LoadedSave& loaded, std::string_view path) {
  if (!loaded.levelZeroIsStart) {
    reportScriptError(engine, core::sjis("シナリオ復帰データが破壊されています"), path);
    return false;
  }
  script::ScenarioCallStack& stack = engine.callStack;
  // Level 0 is the starting scenario and does not count as a call: three saved levels give a depth
  // of 2.
  stack.depth = static_cast<int>(loaded.levels.size()) - 1;
  for (std::size_t level = 0; level < loaded.levels.size(); ++level) {
    stack.fileNames[level].assign(loaded.levels[level].fileName);
    // A level beyond the end of returnLines gets its file name back but has no return line to
    // fill.
    if (level < stack.returnLines.size()) stack.returnLines[level] = loaded.levels[level].returnLine;
  }
  // Read after the depth and the names are restored, and copied so that it does not point into the
  // stack while loadScenario works on the engine.
  const std::string fileName(stack.currentFileName());
  if (const script::LoadStatus status = script::loadScenario(engine, fileName); status != script::LoadStatus::Loaded) {
    // This case asks for the end of the game and shows no message here; other failures are
    // reported with the file name.
    if (status == script::LoadStatus::TooLarge) {
      engine.requests.endGame = true;
    } else {
      reportScriptError(engine, core::sjis("復帰先のシナリオが見つかりません"), fileName);
    }
    return false;
  }
  // Set only after the load has succeeded, because the number counts lines of the restored
  // scenario, not of the one that ran the command.
  engine.currentLine = loaded.currentLine;
  return true;
}

// The two-line head of the confirming forms: the name and the label line.
struct ConfirmLines {
  std::string name;
  std::string label;
};

// Only looks ahead and leaves currentLine on the command, so that readSaveFile can still find the
// command line and the name after it.
ConfirmLines confirmLines(const Engine& engine) {
  return {std::string(script::parameterLineAhead(engine, 1)), std::string(script::parameterLineAhead(engine, 2))};
}

bool isConfirming(const Engine& engine) {
  return core::findText(script::commandLine(engine), core::sjis("確認")).has_value();
}

// A missing label is reported and currentLine stays where it was.
void jumpToLabel(Engine& engine, const std::string& label, const char* missingMessageUtf8) {
  const int labelLine = script::findLabel(engine.store, label);
  if (labelLine < 0) {
    reportScriptError(engine, core::sjis(missingMessageUtf8), label);
    return;
  }
  engine.currentLine = labelLine;
}

// The confirming form jumps to the label when the file exists, so that the scenario can ask first,
// and writes at once when it does not. The plain form writes without asking.
void saveCommandForms(Engine& engine, const script::ParameterLine& confirmLabel) {
  if (isConfirming(engine)) {
    const ConfirmLines lines = confirmLines(engine);
    if (lines.name.empty()) {
      reportScriptErrorText(engine, "＃セーブ（上書き確認）する", "ファイル名がありません");
      return;
    }
    if (lines.label.empty()) {
      reportScriptErrorText(engine, "＃セーブ上書き確認時の", "ラベル名がありません");
      return;
    }
    script::skipParameterLines(engine, 2);
    // A refused name also goes to writeSaveFile, which reports it; only an acceptable name that
    // exists leads to the question.
    if (!isSaveFileName(lines.name) || !engine.assets.gameFolder.find(lines.name)) {
      writeSaveFile(engine, lines.name);
    } else {
      jumpToLabel(engine, lines.label, confirmLabel.wrong);
    }
    return;
  }
  const std::string name(script::nextParameterLine(engine));
  if (name.empty()) {
    reportScriptError(engine, core::sjis("＃セーブするファイル名がありません"), "");
    return;
  }
  writeSaveFile(engine, name);
}

// The confirming form jumps to the label when there is no file to load; the plain form leaves that
// report to readSaveFile.
void loadCommandForms(Engine& engine, const script::ParameterLine& confirmLabel) {
  if (isConfirming(engine)) {
    const ConfirmLines lines = confirmLines(engine);
    if (lines.name.empty()) {
      reportScriptErrorText(engine, "＃ロード（ファイル確認）する", "ファイル名がありません");
      return;
    }
    if (lines.label.empty()) {
      reportScriptErrorText(engine, "＃ロード確認時（指定ファイルがない場合）の", "飛び先ラベル名がありません");
      return;
    }
    // A refused name counts as a missing file here and leads to the label without a message.
    if (isSaveFileName(lines.name) && engine.assets.gameFolder.isFile(lines.name)) {
      // readSaveFile stops on the name line, so the label line is still to be passed, after a
      // failed load too. With a restored position currentLine belongs to the loaded scenario and
      // must not be moved.
      if (readSaveFile(engine) != LoadOutcome::PositionRestored) script::skipParameterLines(engine, 1);
    } else {
      jumpToLabel(engine, lines.label, confirmLabel.wrong);
    }
    return;
  }
  // The name is only looked at, because readSaveFile moves onto that line itself.
  if (script::parameterLineAhead(engine, 1).empty()) {
    reportScriptError(engine, core::sjis("＃ロードするファイル名がありません"), "");
    return;
  }
  readSaveFile(engine);
}

}  // namespace

void writeSaveFile(Engine& engine, std::string_view name) {
  if (!isSaveFileName(name)) {
    reportScriptError(engine, core::sjis("ファイルのオープンに失敗しました"), shownPath(engine, name));
    return;
  }
  std::string text = writeSaveText(engine.variables, engine.strings, engine.callStack, engine.currentLine);
  if (!engine.save.packedSaving) {
    reportWriteFailure(engine, writeGameFile(engine, name, text), shownPath(engine, name));
    return;
  }
  // Packed: the text goes to the work file, its scrambled copy to the target.
  WriteStatus status = writeGameFile(engine, kSaveWorkFile, text);
  if (status == WriteStatus::Written) {
    // Scrambles the text in place, so the plain work file has to be written before this.
    assets::byteScramble(text, engine.assets.keys.byteKey);
    reportWriteFailure(engine, writeGameFile(engine, name, text), shownPath(engine, name));
  } else {
    // The target has not been touched at this point, so the message names the work file.
    reportWriteFailure(engine, status, shownPath(engine, kSaveWorkFile));
  }
  // Runs after success and failure alike, so the plain text does not stay in the game folder.
  engine.assets.gameFolder.removeFile(kSaveWorkFile);
}

LoadOutcome readSaveFile(Engine& engine) {
  // Must be read before nextParameterLine, which moves currentLine off the command.
  const bool withPosition = core::containsBytes(script::commandLine(engine), core::sjis("復帰"));
  const std::string name(script::nextParameterLine(engine));
  std::string readPath = shownPath(engine, name);
  if (!isSaveFileName(name)) {
    reportScriptError(engine, core::sjis("ファイルが開けません"), readPath);
    return LoadOutcome::Failed;
  }

  assets::GameFolderResolver& folder = engine.assets.gameFolder;
  // When the packed file cannot be read, is empty or cannot be copied to the work file, this
  // reaches the status test below as it was constructed.
  assets::FileRead file;
  if (engine.save.packedSaving) {
    // A work file left by an earlier failed load goes first.
    folder.removeFile(kLoadWorkFile);
    if (assets::FileRead packed = folder.readFile(name, kSaveReadBytes);
        packed.status == assets::ReadStatus::Read && !packed.bytes.empty()) {
      // Uses the same call and key as writeSaveFile; the two must be changed together or packed
      // saves no longer load.
      assets::byteScramble(packed.bytes, engine.assets.keys.byteKey);
      if (writeGameFile(engine, kLoadWorkFile, packed.bytes) == WriteStatus::Written)
        file = folder.readFile(kLoadWorkFile, kSaveReadBytes);
    }
    // From here on messages name the work file instead of the save itself.
    readPath = shownPath(engine, kLoadWorkFile);
  } else {
    file = folder.readFile(name, kSaveReadBytes);
  }
  if (file.status != assets::ReadStatus::Read) {
    reportScriptError(engine, core::sjis("ファイルが開けません"), readPath);
    return LoadOutcome::Failed;
  }

  const ReadResult result = readSaveText(file.bytes, engine.variables, withPosition);
  if (!result.save) {
    reportScriptError(engine, result.errorMessage, readPath);
    return LoadOutcome::Failed;
  }
  // The variables are replaced only after the text was accepted, so a rejected save leaves them as
  // they were.
  applyLoaded(engine, *result.save);
  // The variables are already the loaded ones here, hence Loaded and not Failed. Returning early
  // also leaves the work file in place until the next packed load removes it.
  if (withPosition && !restorePosition(engine, *result.save, readPath)) return LoadOutcome::Loaded;
  if (engine.save.packedSaving) folder.removeFile(kLoadWorkFile);
  return withPosition ? LoadOutcome::PositionRestored : LoadOutcome::Loaded;
}

void saveCommand(Engine& engine, const script::KeywordRow& row) {
  saveCommandForms(engine, row.lines[1]);
  // Noted after the forms have run, whether they succeeded or reported an error.
  engine.dispatcherState.noteSaveOrLoad();
}

void loadCommand(Engine& engine, const script::KeywordRow& row) {
  loadCommandForms(engine, row.lines[1]);
  engine.dispatcherState.noteSaveOrLoad();
}

}  // namespace save
