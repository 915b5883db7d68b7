// One pass of the engine while no input is waiting.
#pragma once

class Engine;

namespace shell {

void tickDriver(Engine& engine);

}  // namespace shell
