// Scenario commands of frame animations, part animations, scrolls and the
// animation speed.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace graphics {

// "＃人物アニメ準備", "＃人物アニメオン", "＃人物アニメオフ".
void prepareCharacterAnimationCommand(Engine& engine, const script::KeywordRow& row);
void characterAnimationOnCommand(Engine& engine, const script::KeywordRow& row);
void characterAnimationOffCommand(Engine& engine, const script::KeywordRow& row);
// "＃前景アニメ準備", "＃前景アニメオン", "＃前景アニメオフ".
void prepareForegroundAnimationCommand(Engine& engine, const script::KeywordRow& row);
void foregroundAnimationOnCommand(Engine& engine, const script::KeywordRow& row);
void foregroundAnimationOffCommand(Engine& engine, const script::KeywordRow& row);

// "＃部分アニメ絵１", "＃部分アニメ絵２", "＃部分アニメ人物１", "＃部分アニメ人物２"
// and their "オフ" forms.
void partPicture1AnimationCommand(Engine& engine, const script::KeywordRow& row);
void partPicture2AnimationCommand(Engine& engine, const script::KeywordRow& row);
void partCharacter1AnimationCommand(Engine& engine, const script::KeywordRow& row);
void partCharacter2AnimationCommand(Engine& engine, const script::KeywordRow& row);
void partPicture1AnimationOffCommand(Engine& engine, const script::KeywordRow& row);
void partPicture2AnimationOffCommand(Engine& engine, const script::KeywordRow& row);
void partCharacter1AnimationOffCommand(Engine& engine, const script::KeywordRow& row);
void partCharacter2AnimationOffCommand(Engine& engine, const script::KeywordRow& row);

// "＃アニメスピード".
void animationSpeedCommand(Engine& engine, const script::KeywordRow& row);

// "＃絵スクロール", "＃人物スクロール", "＃前景スクロール", with "クリック" the
// wait for the click that stops the scroll.
void backgroundScrollCommand(Engine& engine, const script::KeywordRow& row);
void characterScrollCommand(Engine& engine, const script::KeywordRow& row);
void foregroundScrollCommand(Engine& engine, const script::KeywordRow& row);

}  // namespace graphics
