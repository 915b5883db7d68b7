// The mixer.
#include "sound/mixer.h"

#include <algorithm>
#include <limits>

namespace sound {

// Keeps a list of channels that the main thread changes and the device's thread renders, with
// lock_ held on both sides. play opens the output on first use and appends a channel; from then on
// each pull of the device runs mix, which adds the sources up by group, applies the gains and
// saturates. A channel whose source has ended stays in the list, marked as ended, until stop or
// close removes it, so its played time can still be asked for.
std::vector<Mixer::Channel>::iterator Mixer::findChannel(ChannelId channel) {
  return std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channel; });
}

std::vector<Mixer::Channel>::const_iterator Mixer::findChannel(ChannelId channel) const {
  return std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channel; });
}

bool Mixer::ensureOutput() {
  if (outputOpen_) return true;
  if (outputFailed_) return false;
  outputOpen_ = platform_.openAudioOutput(kMixFormat, [this](std::span<std::int16_t> samples) { mix(samples); });
  // A failed open is remembered, so later sounds return kNoChannel at once instead of trying the
  // device again.
  if (!outputOpen_) {
    outputFailed_ = true;
    return false;
  }
  platform_.resumeAudioOutput();
  return true;
}

Mixer::ChannelId Mixer::play(std::unique_ptr<MixerSource> source, SoundGroup group, ChannelId after) {
  // The output is opened before lock_ is taken, because the device's callback takes the same
  // non-recursive lock.
  if (!source || !ensureOutput()) return kNoChannel;
  const std::lock_guard guard(lock_);
  const ChannelId id = nextId_++;
  Channel channel;
  channel.id = id;
  channel.source = std::move(source);
  channel.group = group;
  channel.after = after;
  channels_.push_back(std::move(channel));
  return id;
}

void Mixer::stop(ChannelId channel) {
  std::unique_ptr<MixerSource> dropped;
  {
    const std::lock_guard guard(lock_);
    const auto found = findChannel(channel);
    if (found == channels_.end()) return;
    dropped = std::move(found->source);
    channels_.erase(found);
  }
  // Dropped outside the lock: the device never waits for a source's teardown.
}

void Mixer::setPaused(ChannelId channel, bool paused) {
  const std::lock_guard guard(lock_);
  const auto found = findChannel(channel);
  if (found != channels_.end()) found->paused = paused;
}

bool Mixer::isPlaying(ChannelId channel) const {
  const std::lock_guard guard(lock_);
  const auto found = findChannel(channel);
  return found != channels_.end() && !found->ended;
}

long long Mixer::playedMilliseconds(ChannelId channel) const {
  const std::lock_guard guard(lock_);
  const auto found = findChannel(channel);
  if (found == channels_.end()) return 0;
  return static_cast<long long>(found->playedFrames * 1000 / static_cast<std::uint64_t>(kMixFormat.sampleRate));
}

void Mixer::setLevels(const VolumeLevels& levels, Glide glide) {
  const std::lock_guard guard(lock_);
  for (int group = 0; group < kSoundGroupCount; ++group)
    groupGains_[static_cast<std::size_t>(group)].setTarget(groupGain(levels, static_cast<SoundGroup>(group)), glide);
  masterGain_.setTarget(gainOfLevel(levels.master), glide);
}

void Mixer::close() {
  // The output closes before lock_ is taken: a last pull may still need the lock in mix, and
  // waiting for it while holding the lock would deadlock.
  if (outputOpen_) platform_.closeAudioOutput();
  outputOpen_ = false;
  std::vector<Channel> dropped;
  {
    const std::lock_guard guard(lock_);
    // The sources move to a local list declared outside the block, so they are destroyed after the
    // lock is released.
    dropped.swap(channels_);
  }
}

void Mixer::mix(std::span<std::int16_t> samples) {
  const std::lock_guard guard(lock_);
  for (std::vector<std::int32_t>& groupSum : groupSums_) groupSum.assign(samples.size(), 0);
  block_.resize(samples.size());
  for (Channel& channel : channels_) {
    // endedAt holds for one block only; left standing, it would make a follower start late in a
    // later block.
    channel.endedAt.reset();
    if (channel.paused || channel.ended) continue;
    // A channel that follows another starts where that one ended, within
    // this very block if it ends here: the two join without a gap.
    std::size_t start = 0;
    if (channel.after != kNoChannel) {
      const auto before = findChannel(channel.after);
      if (before != channels_.end() && !before->ended) continue;
      // This relies on the earlier channel having been rendered first, which holds because play
      // appends. If it ended after 600 values of a 1024-value block, the follower starts at 600
      // and fills the other 424. If it ended in an earlier block or was stopped, the start stays
      // 0.
      if (before != channels_.end() && before->endedAt) start = *before->endedAt;
      channel.after = kNoChannel;
    }
    const std::span<std::int16_t> part = std::span(block_).subspan(start);
    const std::size_t filled = channel.source->render(part);
    std::vector<std::int32_t>& groupSum = groupSums_[static_cast<std::size_t>(channel.group)];
    // Only the filled values are added, as the rest of block_ still holds older sound. The 32-bit
    // sum takes two samples of 30000 as 60000 without wrapping.
    for (std::size_t index = 0; index < filled; ++index) groupSum[start + index] += part[index];
    // Values are interleaved by channel: 882 of them are 441 frames, which playedMilliseconds
    // gives as 10.
    channel.playedFrames += filled / static_cast<std::size_t>(kMixFormat.channels);
    if (channel.source->ended()) {
      channel.ended = true;
      channel.endedAt = start + filled;
    }
  }
  // Each group at its level, then all at the master level, before the one
  // saturation: a loud mix turned down is not clipped first.
  sum_.assign(samples.size(), 0);
  for (std::size_t group = 0; group < groupSums_.size(); ++group) {
    groupGains_[group].apply(groupSums_[group], kMixFormat.channels);
    for (std::size_t index = 0; index < samples.size(); ++index) sum_[index] += groupSums_[group][index];
  }
  masterGain_.apply(sum_, kMixFormat.channels);
  for (std::size_t index = 0; index < samples.size(); ++index)
    samples[index] = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        sum_[index], std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace sound
