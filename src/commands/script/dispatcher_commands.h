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
// "＃終了": the game ends once the line is done.
void endGameCommand(Engine& engine);

// An assignment; the variable display, when shown, is drawn again.
void assignmentCommand(Engine& engine);
// "＃ランダム" and "＃切り直し"; the variable display, when shown, is
// rendered at once.
void randomNumberCommand(Engine& engine);
void reshuffleCommand(Engine& engine);

}  // namespace script
