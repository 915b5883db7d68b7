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
  // Internal MP3 player (true) or the media-control stand-in (false).
  bool mp3NormalPlayback = true;
  // The machine has one wave output: the player is told once.
  bool singleWaveChannelNotice = false;

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("wavPlaying", wavPlaying);
    visit("midiPlaying", midiPlaying);
    visit("mp3Playing", mp3Playing);
    visit("cdPlaying", cdPlaying);
    visit("loopSoundOn", loopSoundOn);
  }

  // The answers of the start-up questions.
  void chooseOutputs(bool normalMp3Playback, bool singleWaveChannel) {
    mp3NormalPlayback = normalMp3Playback;
    singleWaveChannelNotice = singleWaveChannel;
  }
};

}  // namespace sound
