// What the headless audio output played, laid out on the virtual clock: the
// samples themselves (for tests that compare sound) and the loudness of every
// millisecond (for the state dump: what sounded, when, how loud).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace platform {

// A stretch of the run in which something sounded.
struct SoundedSpan {
  std::uint32_t fromMillisecond = 0;
  std::uint32_t toMillisecond = 0;  // one past the last sounding millisecond
  int peak = 0;                     // highest sample magnitude, 0..32768
};

class AudioCapture {
 public:
  // Samples are kept for this much of the run; loudness for all of it.
  static constexpr std::uint32_t kSampleMilliseconds = 3 * 60 * 1000;

  // Starts the capture at the virtual time `origin`, where the output opened.
  void start(const AudioFormat& format, std::uint32_t origin);
  const AudioFormat& format() const { return format_; }

  // Records the sound of the millisecond that begins at the virtual time
  // `millisecond` (a stretch not recorded is silence).
  void record(std::uint32_t millisecond, std::span<const std::int16_t> samples);

  // The sample of `channel` at the virtual time `millisecond` plus `frame`
  // frames; 0 where nothing was played or kept.
  std::int16_t sampleAt(std::uint32_t millisecond, int channel, int frame = 0) const;
  // Highest magnitude in [from, to) milliseconds.
  int peak(std::uint32_t fromMillisecond, std::uint32_t toMillisecond) const;
  // The sounding stretches, silences of less than `joinGap` milliseconds
  // between them joined.
  std::vector<SoundedSpan> soundedSpans(std::uint32_t joinGap = 20) const;
  // Samples at and after the start of `millisecond` (all channels).
  std::span<const std::int16_t> samplesFrom(std::uint32_t millisecond) const;

 private:
  // Milliseconds since the origin (the clock wraps like the tick count).
  std::uint32_t offsetOf(std::uint32_t millisecond) const { return millisecond - origin_; }
  std::size_t frameOf(std::uint32_t offset) const;

  AudioFormat format_;
  std::uint32_t origin_ = 0;
  std::vector<std::int16_t> samples_;
  std::vector<std::uint16_t> millisecondPeaks_;
};

}  // namespace platform
