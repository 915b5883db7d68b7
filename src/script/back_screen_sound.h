// The sound of entering a back-screen area.
#pragma once

#include <string>

class Engine;

namespace script {

// Plays the sound file (the host name as the sound path and extension make
// it) once and asynchronously through the simple sound player of the sound
// subsystem. The game stays silent until that player exists.
void playAreaSound(Engine& engine, const std::string& soundFileName);

}  // namespace script
