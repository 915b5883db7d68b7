// Back-screen choice area sounds.
#include "commands/sound/area_sound.h"

#include "commands/engine.h"
#include "sound/sound_devices.h"

namespace sound {

void playAreaSound(Engine& engine, std::string_view soundName) {
  // An empty name stands for an area without its own sound; choiceBeepOff is tested only here, so
  // it does not silence named sounds.
  if (soundName.empty()) {
    if (!engine.sound.choiceBeepOff) engine.platform.beep();
    return;
  }
  engine.soundDevices->simple.play(engine.assets.assetPath(assets::AssetKind::Sound, soundName), kPlayAsynchronously);
}

}  // namespace sound
