// Scenario commands that load, show, hide and make translucent the picture
// layers, set the mask colour and build the back-screen layers.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace graphics {

// "＃絵", "＃絵オフ".
void backgroundCommand(Engine& engine, const script::KeywordRow& row);
void backgroundOffCommand(Engine& engine, const script::KeywordRow& row);
// "＃人物", "＃人物オフ".
void characterCommand(Engine& engine, const script::KeywordRow& row);
void characterOffCommand(Engine& engine, const script::KeywordRow& row);
// "＃前景", "＃前景オフ".
void foregroundCommand(Engine& engine, const script::KeywordRow& row);
void foregroundOffCommand(Engine& engine, const script::KeywordRow& row);
// "＃最前景", "＃最前景オフ".
void frontCommand(Engine& engine, const script::KeywordRow& row);
void frontOffCommand(Engine& engine, const script::KeywordRow& row);

// "＃部分絵１", "＃部分絵２", "＃部分人物１", "＃部分人物２" and their "オフ" forms.
void partPicture1Command(Engine& engine, const script::KeywordRow& row);
void partPicture2Command(Engine& engine, const script::KeywordRow& row);
void partCharacter1Command(Engine& engine, const script::KeywordRow& row);
void partCharacter2Command(Engine& engine, const script::KeywordRow& row);
void partPicture1OffCommand(Engine& engine, const script::KeywordRow& row);
void partPicture2OffCommand(Engine& engine, const script::KeywordRow& row);
void partCharacter1OffCommand(Engine& engine, const script::KeywordRow& row);
void partCharacter2OffCommand(Engine& engine, const script::KeywordRow& row);

// "＃人物半透明", "＃前景半透明", "＃最前景半透明".
void characterTranslucencyCommand(Engine& engine, const script::KeywordRow& row);
void foregroundTranslucencyCommand(Engine& engine, const script::KeywordRow& row);
void frontTranslucencyCommand(Engine& engine, const script::KeywordRow& row);
// "＃半透明" / "＃半透明オフ": window backs translucent.
void windowBacksTranslucentCommand(Engine& engine, const script::KeywordRow& row);
// "＃マスクＲＧＢ".
void maskColourCommand(Engine& engine, const script::KeywordRow& row);

// "＃絵裏画面", "＃人物裏画面", "＃前景裏画面", "＃最前景裏画面".
void backScreenPictureCommand(Engine& engine, const script::KeywordRow& row);
void backScreenCharacterCommand(Engine& engine, const script::KeywordRow& row);
void backScreenForegroundCommand(Engine& engine, const script::KeywordRow& row);
void backScreenFrontCommand(Engine& engine, const script::KeywordRow& row);

// The layers' share of the restart's stop-all step: every layer hidden, every
// animation off, window backs translucent again.
void stopAllLayers(Engine& engine);

}  // namespace graphics
