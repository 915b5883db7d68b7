// Scenario commands of frame animations, part animations, scrolls and the
// animation speed.
#pragma once

class Engine;

namespace graphics {

// "＃人物アニメ準備", "＃人物アニメオン", "＃人物アニメオフ".
void prepareCharacterAnimationCommand(Engine& engine);
void characterAnimationOnCommand(Engine& engine);
void characterAnimationOffCommand(Engine& engine);
// "＃前景アニメ準備", "＃前景アニメオン", "＃前景アニメオフ".
void prepareForegroundAnimationCommand(Engine& engine);
void foregroundAnimationOnCommand(Engine& engine);
void foregroundAnimationOffCommand(Engine& engine);

// "＃部分アニメ絵１", "＃部分アニメ絵２", "＃部分アニメ人物１", "＃部分アニメ人物２"
// and their "オフ" forms.
void partPicture1AnimationCommand(Engine& engine);
void partPicture2AnimationCommand(Engine& engine);
void partCharacter1AnimationCommand(Engine& engine);
void partCharacter2AnimationCommand(Engine& engine);
void partPicture1AnimationOffCommand(Engine& engine);
void partPicture2AnimationOffCommand(Engine& engine);
void partCharacter1AnimationOffCommand(Engine& engine);
void partCharacter2AnimationOffCommand(Engine& engine);

// "＃アニメスピード".
void animationSpeedCommand(Engine& engine);

// "＃絵スクロール", "＃人物スクロール", "＃前景スクロール", with "クリック" the
// wait for the click that stops the scroll.
void backgroundScrollCommand(Engine& engine);
void characterScrollCommand(Engine& engine);
void foregroundScrollCommand(Engine& engine);

}  // namespace graphics
