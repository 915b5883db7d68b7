// The sound subsystem's devices for one run: the mixer on the platform's
// audio output and everything that plays through it. Made with the engine,
// it closes the output and stops every thread when the engine ends.
#pragma once

#include <string>

#include "assets/game_folder_resolver.h"
#include "platform/platform.h"
#include "sound/media_command.h"
#include "sound/mixer.h"
#include "sound/simple_sound.h"
#include "sound/sound_files.h"

namespace sound {

struct SoundDevices {
  SoundDevices(platform::Platform& platform, const assets::GameFolderResolver& folder, std::string soundFontPath)
      : mixer(platform),
        files(folder),
        media(mixer, platform, files, std::move(soundFontPath)),
        simple(mixer, platform, files) {}

  Mixer mixer;
  SoundFiles files;
  MediaCommand media;
  SimpleSoundPlayer simple;
};

}  // namespace sound
