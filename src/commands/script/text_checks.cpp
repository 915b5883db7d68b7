// The checker's tests of the text window commands.
#include "commands/script/text_checks.h"

#include "core/cp932.h"
#include "script/command_check.h"

namespace script {

void checkTextBlockOpening(CommandCheck& check, const KeywordRow&) { check.openTextBlock(); }

void checkVariableDisplay(CommandCheck& check, const KeywordRow&) {
  if (check.commandSays("半透明")) return;
  if (check.displayTextLines(true) == 0)
    check.report(check.lineIndex(), "表示するべき変数がありません", core::sjis("＃変数表示の後をチェックしてください"),
                 {});
}

}  // namespace script
