// Scenario commands that load, show, hide and make translucent the picture
// layers, set the mask colour and build the back-screen layers.
#pragma once

class Engine;

namespace graphics {

// "＃絵", "＃絵オフ".
void backgroundCommand(Engine& engine);
void backgroundOffCommand(Engine& engine);
// "＃人物", "＃人物オフ".
void characterCommand(Engine& engine);
void characterOffCommand(Engine& engine);
// "＃前景", "＃前景オフ".
void foregroundCommand(Engine& engine);
void foregroundOffCommand(Engine& engine);
// "＃最前景", "＃最前景オフ".
void frontCommand(Engine& engine);
void frontOffCommand(Engine& engine);

// "＃部分絵１", "＃部分絵２", "＃部分人物１", "＃部分人物２" and their "オフ" forms.
void partPicture1Command(Engine& engine);
void partPicture2Command(Engine& engine);
void partCharacter1Command(Engine& engine);
void partCharacter2Command(Engine& engine);
void partPicture1OffCommand(Engine& engine);
void partPicture2OffCommand(Engine& engine);
void partCharacter1OffCommand(Engine& engine);
void partCharacter2OffCommand(Engine& engine);

// "＃人物半透明", "＃前景半透明", "＃最前景半透明".
void characterTranslucencyCommand(Engine& engine);
void foregroundTranslucencyCommand(Engine& engine);
void frontTranslucencyCommand(Engine& engine);
// "＃半透明" / "＃半透明オフ": window backs translucent.
void windowBacksTranslucentCommand(Engine& engine);
// "＃マスクＲＧＢ".
void maskColourCommand(Engine& engine);

// "＃絵裏画面", "＃人物裏画面", "＃前景裏画面", "＃最前景裏画面".
void backScreenPictureCommand(Engine& engine);
void backScreenCharacterCommand(Engine& engine);
void backScreenForegroundCommand(Engine& engine);
void backScreenFrontCommand(Engine& engine);

// The layers' share of the restart's stop-all step: every layer hidden, every
// animation off, window backs translucent again.
void stopAllLayers(Engine& engine);

}  // namespace graphics
