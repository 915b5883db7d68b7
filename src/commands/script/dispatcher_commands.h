// Rows of the keyword table that the dispatcher carries out itself.
#pragma once

class Engine;

namespace script {

struct KeywordRow;

// "＃ラベル": the name line after it is passed over.
void labelCommand(Engine& engine, const KeywordRow& row);
// "＃＃＃＃" reached in sequence: nothing.
void blockEndInSequenceCommand(Engine& engine, const KeywordRow& row);
// "＃クリック位置": the next left click is stored (commands/script/click_position.h).
void clickPositionCommand(Engine& engine, const KeywordRow& row);
// "＃スキップ" / "＃スキップオフ".
void skipCommand(Engine& engine, const KeywordRow& row);
// "＃エラー" / "＃エラーオフ".
void errorReportsCommand(Engine& engine, const KeywordRow& row);
// "//" and "／／": a comment, nothing.
void commentCommand(Engine& engine, const KeywordRow& row);
// "＃終了": the game ends.
void quitCommand(Engine& engine, const KeywordRow& row);
// "＃ヌエテスト": nothing, and no error.
void testCommand(Engine& engine, const KeywordRow& row);
// "＃終了": the game ends once the line is done.
void endGameCommand(Engine& engine, const KeywordRow& row);

// An assignment; the variable display, when shown, is drawn again.
void assignmentCommand(Engine& engine, const KeywordRow& row);
// "＃ランダム" and "＃切り直し"; the variable display, when shown, is
// rendered at once.
void randomNumberCommand(Engine& engine, const KeywordRow& row);
// "＃文字変数代入"; the variable display is drawn again, shown or not.
void stringAssignmentCommand(Engine& engine, const KeywordRow& row);
void reshuffleCommand(Engine& engine, const KeywordRow& row);

}  // namespace script
