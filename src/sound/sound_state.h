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
  // Internal MP3 player (true) or the media-control stand-in (false).
  bool mp3NormalPlayback = true;
  // The machine has one wave output: the player is told once.
  bool singleWaveChannelNotice = false;

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("wavPlaying", wavPlaying);
    visit("cdPlaying", cdPlaying);
    visit("loopSoundOn", loopSoundOn);
    visit("cdLoop", cdLoop);
    visit("cdTrack", cdTrack);
    visit("midiLoop", midiLoop);
    visit("mp3Loop", mp3Loop);
    visit("mp3InternalPlaying", mp3InternalPlaying);
    visit("mp3FailureShown", mp3FailureShown);
    visit("choiceBeepOff", choiceBeepOff);
    visit("mp3NormalPlayback", mp3NormalPlayback);
    visit("singleWaveChannelNotice", singleWaveChannelNotice);
  }

  // The answers of the start-up questions.
  void chooseOutputs(bool normalMp3Playback, bool singleWaveChannel) {
    mp3NormalPlayback = normalMp3Playback;
    singleWaveChannelNotice = singleWaveChannel;
  }
};

}  // namespace sound
