// The simple sound-play service: one WAV file at a time, played at once
// (every caller asks for asynchronous play), looped or once, and with
// "no stop" left alone while something of its own still sounds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/codecs.h"
#include "sound/mixer.h"
#include "sound/mixer_sources.h"
#include "sound/sound_files.h"

namespace sound {

enum SimpleSoundFlags : unsigned {
  kPlayAsynchronously = 1,
  kPlayLooped = 2,
  kPlayWithoutStopping = 4,  // do nothing while a sound of this service plays
};

class SimpleSoundPlayer {
 public:
  SimpleSoundPlayer(Mixer& mixer, platform::Codecs& codecs, const SoundFiles& files)
      : mixer_(mixer), codecs_(codecs), files_(files) {}
  ~SimpleSoundPlayer() { stop(); }
  SimpleSoundPlayer(const SimpleSoundPlayer&) = delete;
  SimpleSoundPlayer& operator=(const SimpleSoundPlayer&) = delete;

  // False when the file cannot be read or played (nothing then sounds).
  bool play(std::string_view name, unsigned flags);
  void stop();
  bool playing() const { return mixer_.isPlaying(channel_); }
  long long playedMilliseconds() const { return mixer_.playedMilliseconds(channel_); }
  // The file last asked for.
  const std::string& fileName() const { return loadedName_; }

 private:
  Mixer& mixer_;
  platform::Codecs& codecs_;
  const SoundFiles& files_;
  Mixer::ChannelId channel_ = Mixer::kNoChannel;
  // The last file loaded: the looping sound is asked for again on every
  // poll, and is loaded (or found unreadable) only once.
  std::string loadedName_;
  std::optional<platform::PcmData> loaded_;
};

}  // namespace sound
