// The checker's test of "＃セーブ" and "＃ロード".
#include "commands/save/save_checks.h"

#include "script/command_check.h"

namespace save {

void checkSaveOrLoad(script::CommandCheck& check, const script::KeywordRow& row) {
  check.noteSaveOrLoad();
  check.take(row.lines[0]);
  if (!check.commandSays("確認")) return;
  if (check.ahead(1).empty()) {
    check.next();
    return;
  }
  check.take(row.lines[1]);
}

}  // namespace save
