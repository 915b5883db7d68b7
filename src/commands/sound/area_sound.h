// The sound of a back-screen choice area that the pointer has just entered.
#pragma once

#include <string_view>

class Engine;

namespace sound {

// The area's own sound (a name of the sound folder) plays once through the
// simple sound service, which also stops the looping sound until the next
// poll asks for it again; an area without a sound beeps, unless "＃音設定"
// turned that off.
void playAreaSound(Engine& engine, std::string_view soundName);

}  // namespace sound
