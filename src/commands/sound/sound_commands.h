// The scenario's sound commands: effects, the looping sound, CD tracks and
// MIDI music.
#pragma once

class Engine;

namespace sound {

// "＃音設定": "選択裏画面" with "オフ" or "オン".
void soundSettingsCommand(Engine& engine);
// "＃音ループ": the next line names the looping sound.
void soundLoopCommand(Engine& engine);
// "＃音止め".
void soundStopCommand(Engine& engine);
// "＃音": the next line names the sound effect.
void soundCommand(Engine& engine);
// "＃ＣＤ止め" / "＃CD止め".
void cdStopCommand(Engine& engine);
// "＃ＣＤ" / "＃CD" with "ループ" and "確認": the track, then with "確認" a label.
void cdCommand(Engine& engine);
// "＃ＭＩＤＩ" / "＃MIDI" with "のパス", "止め" or "ループ".
void midiCommand(Engine& engine);

}  // namespace sound
