// What the sound channels are doing, and the MIDI folder.
#pragma once

#include "core/text_slot.h"

namespace sound {

struct SoundState {
  core::TextSlot<256> midiFolder;
  bool wavPlaying = false;
  bool midiPlaying = false;
  bool mp3Playing = false;
  bool cdPlaying = false;
  bool loopSoundOn = false;
};

}  // namespace sound
