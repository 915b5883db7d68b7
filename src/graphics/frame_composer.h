// Rebuilds the whole 640x480 frame in the back surface from the layer state.
#pragma once

class Engine;

namespace graphics {

enum class Present { No, Yes };

void composeFrame(Engine& engine, Present present);

}  // namespace graphics
