// What happens when the start scenario runs off its end.
#pragma once

class Engine;

namespace shell {

// Empties the variables and runs the stop-all step: every sound stopped, all
// layers and transitions cleared, the animation interval back to 40 ms.
void restartStartScenario(Engine& engine);

}  // namespace shell
