// Command handlers of the variables subsystem.
#include "commands/vars/variable_commands.h"

#include <vector>

#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"
#include "vars/declarations.h"
#include "vars/expression.h"
#include "vars/text_substitution.h"

namespace vars {
namespace {

using script::reportScriptError;
using script::reportScriptErrorText;

// "＃切り直し" refuses more elements than this (the message names 5500).
constexpr int kMaxDealtElements = 10000;

using script::commandLine;
using script::nextParameterLine;

// The declaration and substitution functions return their reports instead of showing them; they
// reach the error screen here, in the order they were made.
void showReports(Engine& engine, const Reports& reports) {
  for (const Report& report : reports) reportScriptError(engine, report.message, report.detail);
}

void reportUndeclared(Engine& engine, std::string_view name) {
  reportScriptError(engine, core::sjis("該当する変数が宣言されていません"), name);
}

// The integer value of the expression with its array failure shown; nothing
// on "ERR".
std::optional<int> evaluateReporting(Engine& engine, std::string_view text, std::string_view detail) {
  // A failed array reference and a failed evaluation are separate outcomes. The first is reported
  // by itself and does not end the function, so one call may show a message and still return a
  // value, or show two messages and return nothing.
  const Evaluation result = substituteAndEvaluate(text, engine.variables);
  if (result.failedArrayText)
    reportScriptError(engine, core::sjis("配列変数の中身が間違っています"), *result.failedArrayText);
  if (!result.failed()) return result.integerValue();
  reportScriptError(engine, result.error, detail);
  return std::nullopt;
}

// Callers pass an index that findNumericVariable gave, or one derived from it as in the re-deal.
void setNumeric(Engine& engine, int index, int value) { storeNumeric(engine.variables, index, value); }

void declareLine(Engine& engine, DeclarationResult result, bool& blockOpen) {
  showReports(engine, result.reports);
  // The flag is only lowered here. The declaration command opens the block, and the line whose
  // result asks for it closes the block.
  if (result.closeBlock) blockOpen = false;
}

// The left side of an assignment as a variable name; nothing after a report.
// An array element's name is made in `elementName`.
std::optional<std::string_view> assignmentTarget(Engine& engine, std::string_view left, std::string& elementName) {
  static const std::string open = core::sjis("［");
  static const std::string close = core::sjis("］");
  std::size_t blank = 0;
  while (blank < left.size() && left[blank] != ' ' && left[blank] != '\t') ++blank;
  // The name has to begin at the first byte and ends at the first blank. Blanks after it are
  // dropped, so "ab " becomes "ab", but "ab c" is reported as two words.
  if (blank < left.size()) {
    if (left.find_first_not_of(" \t", blank) != std::string_view::npos) {
      reportScriptError(engine, core::sjis("左辺に文字が二つ以上あります"), left);
      return std::nullopt;
    }
    left = left.substr(0, blank);
  }
  const std::optional<std::size_t> openAt = core::findText(left, open);
  // A plain name is returned as a view into the line itself, and elementName stays untouched.
  if (!openAt) return left;
  const std::optional<std::size_t> closeAt = core::findLastText(left, close);
  // A "］" that stands before the "［" closes nothing either.
  if (!closeAt || *closeAt < *openAt) {
    reportScriptError(engine, core::sjis("左辺の配列変数が閉じていません"), left);
    return std::nullopt;
  }
  const std::size_t indexStart = *openAt + open.size();
  // The index is evaluated like any other expression, so it may hold variables and further array
  // references. The whole left side is given as the detail, to show where a bad index stands.
  const std::optional<int> index = evaluateReporting(engine, left.substr(indexStart, *closeAt - indexStart), left);
  if (!index) return std::nullopt;
  // Array elements are ordinary variables with a flat name, the index between colons: カード［3］
  // becomes "カード:3:". The lookup that follows therefore needs no array handling.
  elementName = std::string(left.substr(0, *openAt)) + ":" + std::to_string(*index) + ":";
  return elementName;
}

}  // namespace

std::optional<int> evaluateNumericParameter(Engine& engine, std::string_view text, std::string_view detail) {
  return evaluateReporting(engine, text, detail);
}

// Reports do not hold back the result: the text is returned whether or not any were shown.
std::string substituteTextForDisplay(Engine& engine, std::string_view text, bool padded) {
  TextSubstitution result =
      substituteTextVariables(text, padded, commandLine(engine), engine.variables, engine.strings);
  showReports(engine, result.reports);
  return std::move(result.text);
}

// Declares nothing itself. It only opens the block, after which declareNumericLine takes one line
// per call until a result closes it. The limit is tested first, so a full store is reported even
// when a save or load has also taken place.
void numericDeclarationCommand(Engine& engine, const script::KeywordRow&) {
  if (engine.variables.count > kNumericLimit - 1) {
    reportScriptErrorText(engine, "すでに変数のトータルは", "10000個を超えています");
  } else if (engine.dispatcherState.saveLoadUsed) {
    reportScriptErrorText(engine, "「＃変数宣言」は「＃セーブ・ロード」の前にしてください",
                          "（ロード時にデータを破壊する恐れがあります）");
  } else {
    engine.dispatcherState.openNumericDeclaration();
  }
}

void stringDeclarationCommand(Engine& engine, const script::KeywordRow&) {
  if (engine.strings.count > kStringLimit) {
    reportScriptErrorText(engine, "すでに変数（文字）のトータルは", "５００個を超えています");
  } else if (engine.dispatcherState.saveLoadUsed) {
    reportScriptErrorText(engine, "「＃変数宣言（文字）」は「＃セーブ・ロード」の前にしてください",
                          "（ロード時にデータを破壊する恐れがあります）");
  } else {
    engine.dispatcherState.openStringDeclaration();
  }
}

void declareNumericLine(Engine& engine) {
  declareLine(engine, declareNumericVariable(engine.variables, commandLine(engine)),
              engine.dispatcherState.numericDeclarationOpen);
}

void declareStringLine(Engine& engine) {
  declareLine(engine, declareStringVariable(engine.strings, commandLine(engine)),
              engine.dispatcherState.stringDeclarationOpen);
}

// Resolves the target name, evaluates the right side, looks the name up and only then stores.
// Every early return therefore leaves the variables as they were. The right side is evaluated
// before the lookup, so an error in it is reported ahead of an undeclared target.
void assignLine(Engine& engine) {
  static const std::string equals = core::sjis("＝");
  static const std::string fullWidthBlank = core::sjis("　");
  // Nothing here changes the store, so the line is read in place.
  const std::string_view line = commandLine(engine);
  // The half-width sign has to be refused here, because the split below searches only for the
  // full-width one and would take the whole line for the left side.
  if (core::containsBytes(line, "=")) {
    reportScriptError(engine, core::sjis("「＝」は全角のみです"), line);
    return;
  }
  if (core::containsBytes(line, fullWidthBlank)) {
    reportScriptError(engine, core::sjis("スペースに関してだけは半角にして下さい"), line);
    return;
  }
  const std::size_t equalsAt = core::findText(line, equals).value_or(line.size());
  const std::string_view left = line.substr(0, equalsAt);
  const std::string_view right = line.substr(std::min(line.size(), equalsAt + equals.size()));

  // Declared at this level because the target may be a view into it, and that view is still read
  // by the lookup and the report below.
  std::string elementName;
  const std::optional<std::string_view> target = assignmentTarget(engine, left, elementName);
  if (!target) return;
  const std::optional<int> value = evaluateNumericParameter(engine, right, line);
  if (!value) return;
  const int index = findNumericVariable(engine.variables, *target);
  if (index < 0) {
    reportUndeclared(engine, *target);
    return;
  }
  setNumeric(engine, index, *value);
}

void randomCommand(Engine& engine, script::LineShape lines) {
  const std::string name(nextParameterLine(engine));
  if (name.empty()) {
    reportScriptErrorText(engine, lines[0].missing, lines[0].missingDetail);
    return;
  }
  const int index = findNumericVariable(engine.variables, name);
  if (index < 0) {
    reportUndeclared(engine, name);
    return;
  }
  const std::string maximumLine(nextParameterLine(engine));
  if (maximumLine.empty()) {
    reportScriptErrorText(engine, lines[1].missing, lines[1].missingDetail);
    return;
  }
  const std::optional<int> maximum = evaluateNumericParameter(engine, maximumLine, maximumLine);
  if (!maximum) return;
  // A maximum below 1 leaves no range to draw from, and a remainder by 0 is undefined. After the
  // report the variable is set to 1 and does not keep its old value.
  if (*maximum < 1) {
    reportScriptError(engine, core::sjis("乱数の最大値は１以上にしてください"), maximumLine);
    setNumeric(engine, index, 1);
  } else {
    // The remainder runs from 0 to maximum - 1, and adding 1 moves it to 1 to maximum. With a
    // maximum of 6, a drawn 17 leaves 5 and stores 6. This holds as long as next() gives no
    // negative number.
    setNumeric(engine, index, engine.random.next() % *maximum + 1);
  }
}

// Deals the numbers 1 to N, each once and in random order, into the elements of an array. The line
// names the last element, and its index N doubles as the count. The elements are taken to lie in
// consecutive slots that end at the named one, so only that one is looked up by name.
void reDealCommand(Engine& engine, const script::ParameterLine& elementLine) {
  const std::string line(nextParameterLine(engine));
  if (line.empty()) {
    reportScriptErrorText(engine, elementLine.missing, elementLine.missingDetail);
    return;
  }
  const ArrayResolution resolved = resolveArrayReferences(line, engine.variables);
  if (resolved.substitution.failedArrayText)
    reportScriptError(engine, core::sjis("配列変数の中身が間違っています"), *resolved.substitution.failedArrayText);
  // The index becomes the size of the pool. Zero would deal nothing, and a negative number would
  // turn into a huge size in the cast below, so both are refused before any use.
  if (!resolved.lastIndex || isErrorText(resolved.substitution.text) || *resolved.lastIndex < 1) {
    reportScriptError(engine, core::sjis("変数の配列が異常です"), line);
    return;
  }
  const int count = *resolved.lastIndex;
  const std::string& elementName = resolved.substitution.text;
  const int last = findNumericVariable(engine.variables, elementName);
  if (last < 0) {
    reportUndeclared(engine, elementName);
    return;
  }
  if (count > kMaxDealtElements) {
    reportScriptError(engine, core::sjis("配列の数が５５００を超えています"), line);
    return;
  }
  // A plain variable that merely looks like an element ("x:5:" declared
  // alone) has no elements below it to deal into.
  if (last - count + 1 < 0) {
    reportScriptError(engine, core::sjis("変数の配列が異常です"), line);
    return;
  }
  std::vector<int> pool(static_cast<std::size_t>(count));
  for (int number = 1; number <= count; ++number) pool[static_cast<std::size_t>(number - 1)] = number;
  // At the top of each pass `remaining` equals the size of the pool, which keeps the pick in range
  // and the divisor above zero.
  for (int remaining = count; remaining >= 1; --remaining) {
    const auto pick = static_cast<std::size_t>(engine.random.next() % remaining);
    // The slots are filled from the named element downwards: with last 12 and count 3, `remaining`
    // runs 3, 2, 1 and the writes go to slots 12, 11 and 10.
    setNumeric(engine, last - (count - remaining), pool[pick]);
    // Taking the drawn number out of the pool is what prevents a second deal of it. The later
    // numbers move down by one, a cost that grows with the count and is bounded by
    // kMaxDealtElements.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

// Leaves the parameter line with the variable's name unread, since machineCheckStore fetches it as
// the next one; the position in the scenario must not move in between. Only the address of the row
// is kept, so the row has to outlive the timing.
void machineCheckCommand(Engine& engine, const script::KeywordRow& row) {
  // The tick times the frames after the line and hands the figure to machineCheckStore.
  engine.requests.timeFramesFor = &row;
}

void machineCheckStore(Engine& engine, const script::KeywordRow& row, int averageMilliseconds) {
  // The name is first read here, after the timing, so a missing or undeclared variable is reported
  // only once the frames have been measured.
  const std::string name(nextParameterLine(engine));
  if (name.empty()) {
    reportScriptError(engine, core::sjis(row.lines[0].missing), "");
    return;
  }
  const int index = findNumericVariable(engine.variables, name);
  if (index < 0) {
    reportUndeclared(engine, name);
    return;
  }
  setNumeric(engine, index, averageMilliseconds);
}

void assignStringCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string name(nextParameterLine(engine));
  if (name.empty()) {
    reportScriptErrorText(engine, row.lines[0].missing, row.lines[0].missingDetail);
    return;
  }
  const int index = findStringVariable(engine.strings, name);
  if (index < 0) {
    reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  const std::string text(nextParameterLine(engine));
  if (text.empty()) {
    reportScriptErrorText(engine, row.lines[1].missing, row.lines[1].missingDetail);
    return;
  }
  // The variables in the text are replaced now and the result is stored as plain text, so later
  // changes to them do not alter it. Building it in a string of its own lets a text refer to the
  // target variable and still read its old value.
  const std::string value = substituteTextForDisplay(engine, text, false);
  // The cut comes after the substitution, because only then is the final length known.
  engine.strings.values[static_cast<std::size_t>(index)].assign(cutAtCharacter(value, StringValueSlot::kCapacity));
}

}  // namespace vars
