// Scenario commands of the click mark and the pseudo-cursor.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace graphics {

// "＃クリックマーク", and "＃クリックマークオフ" which begins the same way.
void clickMarkCommand(Engine& engine, const script::KeywordRow& row);
// "＃疑似カーソル" and "＃擬似カーソル" in their plain, back-screen ("裏画面")
// and click-wait ("待ち") forms.
void pseudoCursorCommand(Engine& engine, const script::KeywordRow& row);

}  // namespace graphics
