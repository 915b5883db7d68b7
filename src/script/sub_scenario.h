// Returning from a sub-scenario to its caller.
#pragma once

class Engine;

namespace script {

// Reloads the caller's file and continues after the calling line.
void returnFromSubScenario(Engine& engine);

}  // namespace script
