// The mixer: one audio output for the run, opened at the first sound, and
// the sounds playing on it, each group scaled by the player's level, added up
// and scaled by the master level, with saturation. The device's thread pulls
// the mix; sources are started, stopped and dropped on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/platform.h"
#include "sound/volume_gain.h"

namespace sound {

// The mix is CD quality: every source is converted to this before mixing.
inline constexpr platform::AudioFormat kMixFormat{44100, 2};

// A sound on the mixer. render and ended run on the device's thread, always
// under the mixer's lock; construction and destruction on the main thread.
class MixerSource {
 public:
  virtual ~MixerSource() = default;
  // Fills `samples` (kMixFormat) and returns how many it filled; the rest
  // is silence (zeroed by the mixer).
  virtual std::size_t render(std::span<std::int16_t> samples) = 0;
  // No more sound will come.
  virtual bool ended() const = 0;
};

class Mixer {
 public:
  using ChannelId = int;
  static constexpr ChannelId kNoChannel = 0;

  explicit Mixer(platform::Platform& platform) : platform_(platform) {}
  ~Mixer() { close(); }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Starts the source in its group; kNoChannel when the machine has no audio
  // output (the source is dropped and the sound counts as ended). With
  // `after`, it waits until that channel's source has ended and then follows
  // on the next sample (a stream joined to the one before it).
  ChannelId play(std::unique_ptr<MixerSource> source, SoundGroup group, ChannelId after = kNoChannel);
  // Stops and drops the source; unknown channels are ignored.
  void stop(ChannelId channel);
  void setPaused(ChannelId channel, bool paused);
  // Still sounding: started, not stopped, and its source has not ended.
  bool isPlaying(ChannelId channel) const;
  // How long the channel has sounded (pauses not counted), in milliseconds.
  long long playedMilliseconds(ChannelId channel) const;
  // The player's levels; with a glide the sound moves to them over
  // GainRamp::kRampFrames.
  void setLevels(const VolumeLevels& levels, Glide glide);
  // The output is pulled on a virtual clock (see Platform).
  bool clockIsVirtual() const { return platform_.audioClockIsVirtual(); }
  // Closes the output (once the device has pulled for the last time) and
  // drops every source.
  void close();

 private:
  struct Channel {
    ChannelId id = kNoChannel;
    std::unique_ptr<MixerSource> source;
    SoundGroup group = SoundGroup::Effects;
    bool paused = false;
    bool ended = false;
    std::uint64_t playedFrames = 0;
    ChannelId after = kNoChannel;
    // Where in the current block the source ended, if it ended there.
    std::optional<std::size_t> endedAt;
  };

  bool ensureOutput();
  // Under lock_.
  std::vector<Channel>::iterator findChannel(ChannelId channel);
  std::vector<Channel>::const_iterator findChannel(ChannelId channel) const;
  // The device's pull: the sum of every running source, by group and level.
  void mix(std::span<std::int16_t> samples);

  platform::Platform& platform_;
  bool outputOpen_ = false;
  bool outputFailed_ = false;
  ChannelId nextId_ = 1;
  // Guards channels_ and the mixing buffers between the main thread and the
  // device's thread.
  mutable std::mutex lock_;
  std::vector<Channel> channels_;
  std::array<std::vector<std::int32_t>, kSoundGroupCount> groupSums_;
  std::array<GainRamp, kSoundGroupCount> groupGains_;
  GainRamp masterGain_;
  std::vector<std::int32_t> sum_;
  std::vector<std::int16_t> block_;
};

}  // namespace sound
