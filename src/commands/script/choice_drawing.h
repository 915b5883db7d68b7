// The choice window in the frame: its back, frame, highlight bar and option
// texts, drawn over the windows below it while a choice is open.
#pragma once

class Engine;

namespace graphics {
class Surface;
}

namespace script {

void drawChoiceMenu(Engine& engine, graphics::Surface& frame);

// The speech window gives way to a choice open in its place.
bool choiceHoldsSpeechWindowPlace(const Engine& engine);

}  // namespace script
