// A converter to the mix's format whose output is exactly as long as its
// input: the resampler keeps the last few milliseconds of a sound back until
// more follows, so at the end silence is fed until every frame of the sound
// has come out, and whatever comes after that is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/codecs.h"

namespace sound {

class ExactConversion {
 public:
  ExactConversion(std::unique_ptr<platform::AudioConverter> converter, const platform::PcmLayout& from);

  const platform::PcmLayout& layout() const { return from_; }
  // More of the input; false when the converter refuses it.
  bool put(std::span<const std::uint8_t> pcm);
  // The input is complete: what the converter holds back comes out.
  void finish();
  bool finished() const { return finished_; }
  // Takes converted samples, never past the end of the sound.
  std::size_t get(std::span<std::int16_t> samples);
  // Converted samples waiting to be taken.
  std::size_t pendingSamples() const;
  // Some of what was put has not been taken yet.
  bool holdsSound() const;
  // Finished, and every sample of the sound has been taken.
  bool drained() const { return finished_ && taken_ >= expected_; }
  // Samples taken since the start (or the last restart).
  std::uint64_t takenSamples() const { return taken_; }
  // Forgets everything put and converted, to convert a sound from its start.
  void restart();

 private:
  // The length in samples of the mix of what was put.
  std::uint64_t samplesOfInput() const;

  std::unique_ptr<platform::AudioConverter> converter_;
  platform::PcmLayout from_;
  // Counted in bytes: a writer's blocks need not hold whole frames.
  std::uint64_t inputBytes_ = 0;
  bool finished_ = false;
  // The sound's length in samples of the mix, once finished.
  std::uint64_t expected_ = 0;
  std::uint64_t taken_ = 0;
};

}  // namespace sound
