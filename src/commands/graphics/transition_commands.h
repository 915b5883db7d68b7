// Scenario commands of fades, overlaps and wipes.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace graphics {

// "＃フェードアウト", "＃フェードイン".
void fadeOutCommand(Engine& engine, const script::KeywordRow& row);
void fadeInCommand(Engine& engine, const script::KeywordRow& row);
// "＃絵オーバーラップ", "＃人物オーバーラップ", "＃前景オーバーラップ", "＃最前景オーバーラップ".
void backgroundOverlapCommand(Engine& engine, const script::KeywordRow& row);
void characterOverlapCommand(Engine& engine, const script::KeywordRow& row);
void foregroundOverlapCommand(Engine& engine, const script::KeywordRow& row);
void frontOverlapCommand(Engine& engine, const script::KeywordRow& row);
// "＃全オーバーラップ".
void overlapAllCommand(Engine& engine, const script::KeywordRow& row);
// "＃ワイプ", and "＃ワイプパターン" which begins the same way.
void wipeCommand(Engine& engine, const script::KeywordRow& row);

}  // namespace graphics
