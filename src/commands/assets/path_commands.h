// "＃絵のパス", "＃音のパス", "＃シナリオのパス": the next line becomes the folder.
#pragma once

class Engine;
namespace script {
struct KeywordRow;
}  // namespace script

namespace assets {

void picturePathCommand(Engine& engine, const script::KeywordRow& row);
void soundPathCommand(Engine& engine, const script::KeywordRow& row);
void scenarioPathCommand(Engine& engine, const script::KeywordRow& row);

}  // namespace assets
