// What the sound channels are doing.
#pragma once

namespace sound {

struct SoundState {
  bool wavPlaying = false;
  bool midiPlaying = false;
  bool mp3Playing = false;
  bool cdPlaying = false;
  bool loopSoundOn = false;
};

}  // namespace sound
