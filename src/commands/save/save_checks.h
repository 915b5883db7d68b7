// The checker's test of "＃セーブ" and "＃ロード".
#pragma once

namespace script {
class CommandCheck;
struct KeywordRow;
}  // namespace script

namespace save {

// The file line; with "確認" the label of the question, which may be empty.
// Variables declared afterwards would break the saved games.
void checkSaveOrLoad(script::CommandCheck& check, const script::KeywordRow& row);

}  // namespace save
