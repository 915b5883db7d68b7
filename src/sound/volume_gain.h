// The player's volume: a master level and one level for each group of
// sounds, in percent, turned into gains that the mixer multiplies the
// sources' samples with. At 100 % a gain is exact unity, so full volume
// plays every sample as it came.
#pragma once

#include <cstdint>
#include <span>

namespace sound {

// What a sound counts as for the player's levels. Movies follow the master
// level only: their soundtrack holds music, voices and effects at once.
enum class SoundGroup { Effects, Music, Movie };
inline constexpr int kSoundGroupCount = 3;

struct VolumeLevels {
  static constexpr int kFull = 100;
  int master = kFull;
  int music = kFull;
  int effects = kFull;

  bool operator==(const VolumeLevels&) const = default;
};

// A gain in 16.16 fixed point: kUnityGain leaves a sample as it is.
inline constexpr std::int32_t kUnityGain = 1 << 16;

// Loudness is heard roughly by the square of the amplitude, so a level is
// squared: 50 % is a quarter of the amplitude (-12 dB), 10 % -40 dB, 0 %
// silence. Levels outside 0..100 are taken as the nearest end.
std::int32_t gainOfLevel(int percent);
// The gain of a group's own level (unity for movies).
std::int32_t groupGain(const VolumeLevels& levels, SoundGroup group);

enum class Glide { No, Yes };

// A gain that glides to a new value over kRampFrames frames instead of
// jumping, so a change of level does not click.
class GainRamp {
 public:
  // 10 ms of the 44.1 kHz mix.
  static constexpr int kRampFrames = 441;

  // Without a glide the gain is the new one from the next sample on.
  void setTarget(std::int32_t gain, Glide glide);
  // Scales interleaved samples of `channels` channels in place, moving the
  // gain on by the frames they hold.
  void apply(std::span<std::int32_t> samples, int channels);

 private:
  std::int32_t current_ = kUnityGain;
  std::int32_t start_ = kUnityGain;
  std::int32_t target_ = kUnityGain;
  int framesLeft_ = 0;
};

}  // namespace sound
