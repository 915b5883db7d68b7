// What the sound channels are doing, as the scenario sees them. Main thread
// only; the sound threads never read it.
#pragma once

#include "core/text_slot.h"

namespace sound {

struct SoundState {
  // The alias "wsnd" is open and playing; also read by animations that wait
  // for a sound.
  bool wavPlaying = false;
  bool loopSoundOn = false;
  core::TextSlot<256> loopSoundPath;
  bool cdPlaying = false;
  bool cdLoop = false;
  int cdTrack = 0;
  bool midiLoop = false;
  bool mp3Loop = false;
  bool mp3InternalPlaying = false;
  bool mp3FailureShown = false;
  // The back-screen choice does not beep over areas without a sound.
  bool choiceBeepOff = false;
};

}  // namespace sound
