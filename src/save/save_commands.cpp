// The save and load commands: file names checked against the game folder,
// whole-file writes through a temporary file, validated loads.
#include "save/save_commands.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/cp932.h"
#include "core/sjis.h"
#include "engine.h"
#include "save/byte_scramble.h"
#include "save/save_format.h"
#include "script/error_screen.h"
#include "script/labels.h"
#include "script/scenario_loader.h"

namespace save {
namespace {

using script::reportScriptError;
using script::reportScriptErrorText;

// Work files of packed saving and the temporary file every save is written
// to before it replaces the old one, all in the game folder.
constexpr const char* kSaveWorkFile = "SAV_D_DMY";
constexpr const char* kLoadWorkFile = "LOD_D_DMY";
constexpr const char* kSaveTemporaryFile = "SAV_D_TMP";

// Shift_JIS text for messages only. One trailing "/" goes because shownPath() adds its own
// separator: "/games/demo/" becomes "/games/demo".
std::string folderText(const Engine& engine) {
  std::string folder = engine.assets.gameFolder.string();
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return core::utf8ToShiftJis(folder);
}

// The path as messages show it: the game folder, "\" and the name.
std::string shownPath(const Engine& engine, std::string_view name) {
  return folderText(engine) + "\\" + std::string(name);
}

// A name from the scenario stays inside the game folder: no absolute name,
// no drive, no "..".
std::optional<std::filesystem::path> saveFilePath(const Engine& engine, std::string_view name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return std::nullopt;
  // The cast matters: a Shift_JIS lead byte in a signed char would be negative, which std::isalpha
  // must not be given. "C:save" is refused even without a slash after the colon.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return std::nullopt;
  return engine.assets.hostPath(name);
}

std::filesystem::path workFile(const Engine& engine, const char* name) { return engine.assets.gameFolder / name; }

// A refused name (nullopt) counts as absent, and the error_code overload turns a failed lookup
// into false instead of an exception.
bool exists(const std::optional<std::filesystem::path>& path) {
  std::error_code error;
  return path && std::filesystem::exists(*path, error);
}

// Stricter than exists(): a folder of that name does not count, since a load needs something it
// can read.
bool isFile(const std::optional<std::filesystem::path>& path) {
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

// Failure is ignored on purpose, as callers also use this for files that may not be there.
void removeFile(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
}

// Nothing for a missing, unopenable or unreadable file, but an empty string for an empty one;
// callers that care must test for both.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

// Written reports nothing, so callers hand over the status untested. The path appears only in the
// message for a failed open.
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

// Writes the temporary file and renames it over `target`; on any failure
// the temporary file goes and the target is untouched.
WriteStatus replaceFile(Engine& engine, const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path temporary = workFile(engine, kSaveTemporaryFile);
  // The old save stays whole until the seam has reported all new bytes as written; only then does
  // the rename touch the target.
  const WriteStatus status = engine.save.writeFile(temporary, bytes);
  if (status != WriteStatus::Written) {
    removeFile(temporary);
    return status;
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (!error) return WriteStatus::Written;
  // Like creating a file where a folder stands: the target cannot be opened.
  removeFile(temporary);
  return WriteStatus::OpenFailed;
}

// Indexes the tables without bounds checks, so it may only be given a save that readSaveText() has
// accepted. Each entry keeps its index from the file, which preserves the table order.
void applyLoaded(Engine& engine, const LoadedSave& loaded) {
  vars::VariableTable& numeric = engine.variables;
  vars::StringVariableTable& strings = engine.strings;
  vars::resetVariables(numeric, strings);
  numeric.count = static_cast<int>(loaded.numeric.size());
  for (std::size_t index = 0; index < loaded.numeric.size(); ++index) {
    numeric.names[index].assign(loaded.numeric[index].first);
    numeric.values[index] = loaded.numeric[index].second;
  }
  // The names were written straight into their slots, so the index has to be built anew, after
  // count and names are in place, or lookups would still follow the old names.
  vars::rebuildNameIndex(numeric);
  strings.count = static_cast<int>(loaded.strings.size());
  for (std::size_t index = 0; index < loaded.strings.size(); ++index) {
    strings.names[index].assign(loaded.strings[index].first);
    strings.values[index].assign(loaded.strings[index].second);
  }
}

// False when the position could not be restored (reported).
bool restorePosition(Engine& engine, const LoadedSave& loaded, std::string_view path) {
  // Tested before the call stack is touched. The variables have been replaced by this point and
  // stay replaced when this fails.
  if (!loaded.levelZeroIsStart) {
    reportScriptError(engine, core::sjis("シナリオ復帰データが破壊されています"), path);
    return false;
  }
  script::ScenarioCallStack& stack = engine.callStack;
  // Depth is the index of the deepest level: three saved levels, 0 to 2, give depth 2.
  stack.depth = static_cast<int>(loaded.levels.size()) - 1;
  for (std::size_t level = 0; level < loaded.levels.size(); ++level) {
    stack.fileNames[level].assign(loaded.levels[level].fileName);
    // returnLines has one slot fewer than fileNames, because the deepest possible level calls
    // nobody and needs no return line.
    if (level < stack.returnLines.size()) stack.returnLines[level] = loaded.levels[level].returnLine;
  }
  // Copied, because currentFileName() returns a view into the call stack, which loadScenario() can
  // reach through the engine.
  const std::string fileName(stack.currentFileName());
  if (!script::loadScenario(engine, fileName)) {
    if (!engine.shell.shutDown) reportScriptError(engine, core::sjis("復帰先のシナリオが見つかりません"), fileName);
    return false;
  }
  // Set only after the load succeeded, as the saved number refers to a line of the scenario just
  // loaded.
  engine.currentLine = loaded.currentLine;
  return true;
}

// The two-line head of the confirming forms: the name and the label line.
struct ConfirmLines {
  std::string name;
  std::string label;
};

// The offsets count from the command line, so this must run before currentLine is advanced. Copies
// are taken, so the texts outlast any change to the store.
ConfirmLines confirmLines(const Engine& engine) {
  return {std::string(engine.store.line(engine.currentLine + 1)), std::string(engine.store.line(engine.currentLine + 2))};
}

bool isConfirming(const Engine& engine) {
  return core::findText(engine.store.line(engine.currentLine), core::sjis("確認")).has_value();
}

// A missing label is reported and leaves currentLine where the caller put it.
void jumpToLabel(Engine& engine, const std::string& label, const char* missingMessageUtf8) {
  const int labelLine = script::findLabel(engine.store, label);
  if (labelLine < 0) {
    reportScriptError(engine, core::sjis(missingMessageUtf8), label);
    return;
  }
  engine.currentLine = labelLine;
}

void saveCommandForms(Engine& engine) {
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
    engine.currentLine += 2;
    // A refused name takes this branch too, so writeSaveFile() reports it. An existing file is not
    // written; the scenario decides at the label.
    if (!exists(saveFilePath(engine, lines.name))) {
      writeSaveFile(engine, lines.name);
    } else {
      jumpToLabel(engine, lines.label, "上書き確認時のラベルが見つかりません");
    }
    return;
  }
  engine.currentLine += 1;
  const std::string name(engine.store.line(engine.currentLine));
  if (name.empty()) {
    reportScriptError(engine, core::sjis("＃セーブするファイル名がありません"), "");
    return;
  }
  writeSaveFile(engine, name);
}

void loadCommandForms(Engine& engine) {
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
    // Unlike the confirming save, a refused name is treated here as a missing file and leads to
    // the label without a file error.
    if (isFile(saveFilePath(engine, lines.name))) {
      // readSaveFile() stops on the name line, so one more step passes the label line: 40 to 41,
      // then 42. After a restored position currentLine comes from the save and must not be moved.
      if (readSaveFile(engine) != LoadOutcome::PositionRestored) engine.currentLine += 1;
    } else {
      jumpToLabel(engine, lines.label, "＃ロード確認時のラベルが見つかりません");
    }
    return;
  }
  // Only peeks at the name, since readSaveFile() expects currentLine on the command and advances
  // it itself.
  if (engine.store.line(engine.currentLine + 1).empty()) {
    reportScriptError(engine, core::sjis("＃ロードするファイル名がありません"), "");
    return;
  }
  readSaveFile(engine);
}

}  // namespace

void writeSaveFile(Engine& engine, std::string_view name) {
  const std::optional<std::filesystem::path> target = saveFilePath(engine, name);
  if (!target) {
    reportScriptError(engine, core::sjis("ファイルのオープンに失敗しました"), shownPath(engine, name));
    return;
  }
  // Captures currentLine as it stands, so callers advance it first. Not const, because packed
  // saving scrambles this same string in place.
  std::string text = writeSaveText(engine.variables, engine.strings, engine.callStack, engine.currentLine);
  if (!engine.save.packedSaving) {
    const WriteStatus status = replaceFile(engine, *target, text);
    reportWriteFailure(engine, status, shownPath(engine, name));
    return;
  }
  // Packed: the text goes to the work file, its scrambled copy to the target.
  const std::filesystem::path work = workFile(engine, kSaveWorkFile);
  WriteStatus status = engine.save.writeFile(work, text);
  if (status == WriteStatus::Written) {
    // Scrambling waits until the plain text is in the work file; the buffer is overwritten here.
    scrambleBytes(text, engine.save.byteScrambleKey);
    status = replaceFile(engine, *target, text);
    reportWriteFailure(engine, status, shownPath(engine, name));
  } else {
    // The work file itself failed, so the message names it, and the target has not been touched.
    reportWriteFailure(engine, status, shownPath(engine, kSaveWorkFile));
  }
  // Reached after success and failure alike, so the unscrambled text does not stay in the game
  // folder.
  removeFile(work);
}

LoadOutcome readSaveFile(Engine& engine) {
  // Must be read before currentLine moves on, as the word stands on the command line itself.
  const bool withPosition = core::containsBytes(engine.store.line(engine.currentLine), core::sjis("復帰"));
  engine.currentLine += 1;
  const std::string name(engine.store.line(engine.currentLine));
  std::string readPath = shownPath(engine, name);
  const std::optional<std::filesystem::path> path = saveFilePath(engine, name);
  if (!path) {
    reportScriptError(engine, core::sjis("ファイルが開けません"), readPath);
    return LoadOutcome::Failed;
  }

  std::optional<std::string> bytes;
  const std::filesystem::path work = workFile(engine, kLoadWorkFile);
  if (engine.save.packedSaving) {
    // A work file left by an earlier failed load goes first.
    removeFile(work);
    // An empty packed file is handled like an unreadable one: no work file is written, bytes stays
    // unset and the load fails below.
    if (std::optional<std::string> packed = readWholeFile(*path); packed && !packed->empty()) {
      scrambleBytes(*packed, engine.save.byteScrambleKey);
      if (engine.save.writeFile(work, *packed) == WriteStatus::Written) bytes = readWholeFile(work);
    }
    // From here on messages name the work file, even when it was the save itself that could not be
    // read.
    readPath = shownPath(engine, kLoadWorkFile);
  } else {
    bytes = readWholeFile(*path);
  }
  if (!bytes) {
    reportScriptError(engine, core::sjis("ファイルが開けません"), readPath);
    return LoadOutcome::Failed;
  }

  // Nothing in the engine's variables changes until the whole text has passed, so a refused save
  // leaves the running game's tables as they were.
  const ReadResult result = readSaveText(*bytes, engine.variables, withPosition);
  if (!result.save) {
    reportScriptError(engine, result.errorMessage, readPath);
    return LoadOutcome::Failed;
  }
  applyLoaded(engine, *result.save);
  // The variables are in place even though the position is not, hence Loaded and not Failed. This
  // return skips the removal below; the next packed load clears the work file.
  if (withPosition && !restorePosition(engine, *result.save, readPath)) return LoadOutcome::Loaded;
  if (engine.save.packedSaving) removeFile(work);
  return withPosition ? LoadOutcome::PositionRestored : LoadOutcome::Loaded;
}

// The flag is set whether the command succeeded, jumped or reported an error.
void saveCommand(Engine& engine) {
  saveCommandForms(engine);
  engine.dispatcherState.saveLoadUsed = true;
}

void loadCommand(Engine& engine) {
  loadCommandForms(engine);
  engine.dispatcherState.saveLoadUsed = true;
}

}  // namespace save
