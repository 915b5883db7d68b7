// The scenario's sound commands: effects, the looping sound, CD tracks and
// MIDI music.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace sound {

// "＃音設定": "選択裏画面" with "オフ" or "オン".
void soundSettingsCommand(Engine& engine, const script::KeywordRow& row);
// "＃音ループ": the next line names the looping sound.
void soundLoopCommand(Engine& engine, const script::KeywordRow& row);
// "＃音止め".
void soundStopCommand(Engine& engine, const script::KeywordRow& row);
// "＃音": the next line names the sound effect.
void soundCommand(Engine& engine, const script::KeywordRow& row);
// "＃ＣＤ止め" / "＃CD止め".
void cdStopCommand(Engine& engine, const script::KeywordRow& row);
// "＃ＣＤ" / "＃CD" with "ループ" and "確認": the track, then with "確認" a label.
void cdCommand(Engine& engine, const script::KeywordRow& row);
// "＃ＭＩＤＩ" / "＃MIDI" with "のパス", "止め" or "ループ".
void midiCommand(Engine& engine, const script::KeywordRow& row);

}  // namespace sound
