// The hook from the back-screen choice to the sound subsystem.
#include "script/back_screen_sound.h"

namespace script {

void playAreaSound(Engine&, const std::string&) {
  // The simple sound player plays the file here (asynchronously, once).
}

}  // namespace script
