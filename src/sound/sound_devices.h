// The sound subsystem's devices for one run: the mixer on the platform's
// audio output and everything that plays through it. Made with the engine,
// it closes the output and stops every thread when the engine ends.
#pragma once

#include <memory>
#include <string>

#include "assets/game_folder_resolver.h"
#include "platform/codecs.h"
#include "platform/platform.h"
#include "sound/media_command.h"
#include "sound/mixer.h"
#include "sound/mp3_stream_player.h"
#include "sound/pcm_output.h"
#include "sound/simple_sound.h"
#include "sound/sound_files.h"

namespace sound {

struct SoundDevices {
  SoundDevices(platform::Platform& platform, platform::Codecs& codecs, const assets::GameFolderResolver& folder,
               std::string soundFontPath)
      : mixer(platform),
        files(folder),
        media(mixer, codecs, files, std::move(soundFontPath)),
        simple(mixer, codecs, files),
        pcmOutput(mixer, codecs) {
    mp3Player.setSink(&pcmOutput);
    // Notifications come from the decoder thread; nothing here needs them.
    mp3Player.setCallback([](int, int) {});
  }

  Mixer mixer;
  SoundFiles files;
  MediaCommand media;
  SimpleSoundPlayer simple;
  PcmOutput pcmOutput;
  // Dropped before the output it writes to.
  Mp3StreamPlayer mp3Player;
  // The internal player's current stream, and the scenario's name of it.
  std::unique_ptr<Mp3TrackInfo> mp3Track;
  std::string mp3Name;
  // The scenario's name of the MIDI file in "MID_CPY".
  std::string midiName;
};

}  // namespace sound
