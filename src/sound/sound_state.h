// What the sound channels are doing.
#pragma once

namespace sound {

struct SoundState {
  bool wavPlaying = false;
  bool midiPlaying = false;
  bool mp3Playing = false;
  bool cdPlaying = false;
  bool loopSoundOn = false;
  // The back-screen choice does not beep over areas without a sound.
  bool choiceBeepOff = false;
};

}  // namespace sound
