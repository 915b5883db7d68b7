// "＃絵のパス", "＃音のパス", "＃シナリオのパス": the next line becomes the folder.
#pragma once

class Engine;

namespace assets {

void picturePathCommand(Engine& engine);
void soundPathCommand(Engine& engine);
void scenarioPathCommand(Engine& engine);

}  // namespace assets
