// Rows of the keyword table that the dispatcher carries out itself.
#pragma once

class Engine;

namespace script {

// "＃ラベル": the name line after it is passed over.
void labelCommand(Engine& engine);
// "＃＃＃＃" reached in sequence: nothing.
void blockEndInSequenceCommand(Engine& engine);
// "＃クリック位置": the next left click is stored (shell/click_position.h).
void clickPositionCommand(Engine& engine);
// "＃スキップ" / "＃スキップオフ".
void skipCommand(Engine& engine);
// "＃エラー" / "＃エラーオフ".
void errorReportsCommand(Engine& engine);
// "＃ヌエテスト": nothing, and no error.
void testCommand(Engine& engine);

}  // namespace script
