// Levels to gains, and the gain's glide.
#include "sound/volume_gain.h"

#include <algorithm>

namespace sound {
namespace {

// Rounded to the nearest: the product of a sample and kUnityGain comes back
// exactly, negative samples included.
std::int32_t scaled(std::int32_t sample, std::int32_t gain) {
  return static_cast<std::int32_t>((std::int64_t{sample} * gain + kUnityGain / 2) >> 16);
}

}  // namespace

std::int32_t gainOfLevel(int percent) {
  const std::int64_t level = std::clamp(percent, 0, VolumeLevels::kFull);
  return static_cast<std::int32_t>(level * level * kUnityGain / (VolumeLevels::kFull * VolumeLevels::kFull));
}

std::int32_t groupGain(const VolumeLevels& levels, SoundGroup group) {
  switch (group) {
    case SoundGroup::Effects: return gainOfLevel(levels.effects);
    case SoundGroup::Music: return gainOfLevel(levels.music);
    case SoundGroup::Movie: return kUnityGain;
  }
  return kUnityGain;
}

void GainRamp::setTarget(std::int32_t gain, Glide glide) {
  if (glide == Glide::No) {
    current_ = start_ = target_ = gain;
    framesLeft_ = 0;
    return;
  }
  if (gain == target_) return;
  start_ = current_;
  target_ = gain;
  framesLeft_ = kRampFrames;
}

void GainRamp::apply(std::span<std::int32_t> samples, int channels) {
  const std::size_t step = static_cast<std::size_t>(channels);
  std::size_t index = 0;
  // The glide: the gain of each frame lies on the line from start to target.
  for (; framesLeft_ > 0 && index + step <= samples.size(); index += step) {
    --framesLeft_;
    current_ = target_ + static_cast<std::int32_t>(std::int64_t{start_ - target_} * framesLeft_ / kRampFrames);
    for (std::size_t channel = 0; channel < step; ++channel)
      samples[index + channel] = scaled(samples[index + channel], current_);
  }
  if (current_ == kUnityGain) return;
  for (; index < samples.size(); ++index) samples[index] = scaled(samples[index], current_);
}

}  // namespace sound
