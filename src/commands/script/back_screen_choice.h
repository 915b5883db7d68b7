// "＃選択裏画面": a choice made by clicking on coloured areas of an unseen
// colour map; hovering an area can show a highlight picture and sound.
#pragma once

#include "script/area_navigation.h"

class Engine;

namespace script {

struct KeywordRow;

void backScreenChoiceCommand(Engine& engine, const KeywordRow& row);

// The window procedure calls these while backScreenChoiceWait is set.
void backScreenHover(Engine& engine, int px, int py);
void backScreenClick(Engine& engine, int px, int py);
// Moves the pointer to the centre of the next area in `direction` and
// hovers there; nothing when no area lies that way.
void backScreenStep(Engine& engine, Direction direction);

// The colour map shown in place of the frame (the F1 view of plain mode).
void presentChoiceMap(Engine& engine);

}  // namespace script
