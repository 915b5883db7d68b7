// The checker's tests of the variable commands.
#include "commands/vars/variable_checks.h"

#include <optional>
#include <string>

#include "core/cp932.h"
#include "core/sjis.h"
#include "script/command_check.h"
#include "vars/expression.h"

namespace vars {

using script::CommandCheck;
using script::KeywordRow;

// Makes the same tests in the same order as assignLine but stores nothing. Most failures end the
// check at once, because the later tests need the parts that the earlier ones cut out.
void checkAssignment(CommandCheck& check, const KeywordRow&) {
  static const std::string equals = core::sjis("＝");
  static const std::string open = core::sjis("［");
  static const std::string close = core::sjis("］");
  const std::string_view text = check.commandText();
  const int line = check.lineIndex();
  if (core::containsBytes(text, "=")) {
    check.report(line, "「＝」は全角のみです", text, {});
    return;
  }
  if (core::containsBytes(text, core::sjis("　"))) {
    check.report(line, "スペースに関してだけは半角にして下さい", text, "a full-width blank on an assignment line");
    return;
  }
  const std::size_t equalsAt = core::findText(text, equals).value_or(text.size());
  std::string_view left = text.substr(0, equalsAt);
  // Without a "＝" the whole line counts as the left side and the right side is empty. The min
  // keeps the start inside the text, as substr throws past its end: for a line of 6 bytes without
  // the sign, 6 + 2 is brought back to 6.
  const std::string_view right = text.substr(std::min(text.size(), equalsAt + equals.size()));
  const std::size_t blank = std::min(left.find_first_of(" \t"), left.size());
  if (left.find_first_not_of(" \t", blank) != std::string_view::npos) {
    check.report(line, "左辺に文字が二つ以上あります", left, {});
    return;
  }
  left = left.substr(0, blank);
  std::string target(left);
  if (const std::optional<std::size_t> openAt = core::findText(left, open)) {
    // The last "］" is the one that counts, so the index may itself hold an array reference with
    // its own brackets.
    const std::optional<std::size_t> closeAt = core::findLastText(left, close);
    if (!closeAt || *closeAt < *openAt) {
      check.report(line, "左辺の配列変数が閉じていません", left, {});
      return;
    }
    const std::size_t indexStart = *openAt + open.size();
    const std::string_view index = left.substr(indexStart, *closeAt - indexStart);
    const Evaluation value = substituteAndEvaluate(index, check.numericVariables());
    if (value.failed()) {
      // Some errors depend on the values of variables, which are not settled while checking, so
      // those are passed over in silence. In both cases the element's name cannot be made and the
      // rest of the line goes unchecked.
      if (!CommandCheck::onlyValuesDecide(value.error)) check.reportSjis(line, value.error, left, {});
      return;
    }
    target = std::string(left.substr(0, *openAt)) + ":" + std::to_string(value.integerValue()) + ":";
  }
  // The outcome for the right side does not stop the lookup below, so one line can be reported
  // both for its expression and for its target.
  check.expression(line, right, text);
  if (findNumericVariable(check.numericVariables(), target) < 0)
    check.reportUndeclared(line, "該当する変数が宣言されていません", target, script::DeclarationBlock::Numeric);
}

void checkNumericDeclaration(CommandCheck& check, const KeywordRow&) {
  check.openDeclarationBlock(script::DeclarationBlock::Numeric,
                             "「＃変数宣言」は「＃セーブ・ロード」の前にしてください");
}

void checkStringDeclaration(CommandCheck& check, const KeywordRow&) {
  check.openDeclarationBlock(script::DeclarationBlock::String,
                             "「＃変数宣言（文字）」は「＃セーブ・ロード」の前にしてください");
}

void checkReDeal(CommandCheck& check, const KeywordRow& row) {
  const std::string_view text = check.next();
  const int line = check.lineIndex();
  if (text.empty()) {
    check.reportMissing(row.lines[0]);
    return;
  }
  const ArrayResolution resolved = resolveArrayReferences(text, check.numericVariables());
  // This report does not end the check; the next test decides whether the line as a whole still
  // names an element.
  if (resolved.substitution.failedArrayText)
    check.report(line, "配列変数の中身が間違っています", *resolved.substitution.failedArrayText, {});
  if (!resolved.lastIndex || isErrorText(resolved.substitution.text)) {
    check.report(line, "変数の配列が異常です", text, "name an array element, as in カード［52］");
    return;
  }
  // An index below 1 passes without a report, since it may come from a variable whose value is not
  // known yet. reDealCommand refuses it when the game runs.
  if (*resolved.lastIndex >= 1 && findNumericVariable(check.numericVariables(), resolved.substitution.text) < 0)
    check.reportUndeclared(line, "該当する変数が宣言されていません", resolved.substitution.text,
                           script::DeclarationBlock::Numeric);
}

void checkStringAssignment(CommandCheck& check, const KeywordRow& row) {
  const script::ParameterLine& variable = row.lines[0];
  const std::string_view name = check.next();
  if (name.empty()) {
    check.reportMissing(variable);
    return;
  }
  if (!check.stringName(name, variable.wrong)) {
    // The text line is consumed without being examined, so that the check does not take it for a
    // line of its own.
    check.next();
    return;
  }
  if (!check.take(row.lines[1])) return;
  check.displayText(check.lineIndex(), false);
}

}  // namespace vars
