// What the mouse and the keys do to an open choice menu; the window
// procedure calls these while choiceWait is set.
#pragma once

class Engine;

namespace script {

// Highlights the option under the point; the highlight stays when the
// pointer leaves the options.
void choiceHover(Engine& engine, int px, int py);
// Chooses the option under the point; a click beside the options removes
// the highlight and keeps the choice open.
void choiceClick(Engine& engine, int px, int py);
void choiceMoveUp(Engine& engine);
void choiceMoveDown(Engine& engine);
// Chooses the highlighted option; nothing when none is highlighted.
void choiceEnter(Engine& engine);

}  // namespace script
