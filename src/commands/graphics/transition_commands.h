// Scenario commands of fades, overlaps and wipes.
#pragma once

class Engine;

namespace graphics {

// "＃フェードアウト", "＃フェードイン".
void fadeOutCommand(Engine& engine);
void fadeInCommand(Engine& engine);
// "＃絵オーバーラップ", "＃人物オーバーラップ", "＃前景オーバーラップ", "＃最前景オーバーラップ".
void backgroundOverlapCommand(Engine& engine);
void characterOverlapCommand(Engine& engine);
void foregroundOverlapCommand(Engine& engine);
void frontOverlapCommand(Engine& engine);
// "＃全オーバーラップ".
void overlapAllCommand(Engine& engine);
// "＃ワイプ", and "＃ワイプパターン" which begins the same way.
void wipeCommand(Engine& engine);

}  // namespace graphics
