// The headless audio capture.
#include "platform/headless/audio_capture.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

// Lays played sound out by milliseconds since the origin: interleaved samples for the first
// stretch of the run, and one peak per millisecond throughout. start empties both and sets the
// format and origin that every later position depends on. record places a block by its time, and
// the readers compute the same position to find it again. What lies past the end of either buffer
// reads as silence.
void AudioCapture::start(const AudioFormat& format, std::uint32_t origin) {
  format_ = format;
  origin_ = origin;
  samples_.clear();
  millisecondPeaks_.clear();
}

// Multiplied in 64 bits and divided last, so the rounding never adds up: at 22050 Hz offset 1
// gives frame 22, offset 20 gives 441.
std::size_t AudioCapture::frameOf(std::uint32_t offset) const {
  return static_cast<std::size_t>(static_cast<std::uint64_t>(offset) * static_cast<std::uint64_t>(format_.sampleRate) /
                                  1000);
}

void AudioCapture::record(std::uint32_t millisecond, std::span<const std::int16_t> samples) {
  const std::uint32_t offset = offsetOf(millisecond);
  int loudest = 0;
  // Widened to int first, because the magnitude of -32768 does not fit 16 signed bits.
  for (const std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  if (millisecondPeaks_.size() <= offset) millisecondPeaks_.resize(offset + 1, 0);
  millisecondPeaks_[offset] = static_cast<std::uint16_t>(loudest);
  if (offset >= kSampleMilliseconds) return;
  const std::size_t start = frameOf(offset) * static_cast<std::size_t>(format_.channels);
  if (samples_.size() < start) samples_.resize(start, 0);
  // Drops anything at or after this position, so recording an earlier millisecond again also
  // discards the later samples, though not their peaks.
  samples_.resize(start);
  samples_.insert(samples_.end(), samples.begin(), samples.end());
}

std::int16_t AudioCapture::sampleAt(std::uint32_t millisecond, int channel, int frame) const {
  const std::size_t index =
      (frameOf(offsetOf(millisecond)) + static_cast<std::size_t>(frame)) * static_cast<std::size_t>(format_.channels) +
      static_cast<std::size_t>(channel);
  return index < samples_.size() ? samples_[index] : std::int16_t{0};
}

int AudioCapture::peak(std::uint32_t fromMillisecond, std::uint32_t toMillisecond) const {
  int loudest = 0;
  const std::uint32_t end = offsetOf(toMillisecond);
  for (std::uint32_t ms = offsetOf(fromMillisecond); ms < end && ms < millisecondPeaks_.size(); ++ms)
    loudest = std::max(loudest, static_cast<int>(millisecondPeaks_[ms]));
  return loudest;
}

std::vector<SoundedSpan> AudioCapture::soundedSpans(std::uint32_t joinGap) const {
  std::vector<SoundedSpan> spans;
  for (std::uint32_t ms = 0; ms < millisecondPeaks_.size(); ++ms) {
    const int level = millisecondPeaks_[ms];
    if (level == 0) continue;
    const std::uint32_t at = origin_ + ms;
    // With a gap of 20, sound at 100 ends at 101: sound at 120 joins it, sound at 121 opens a new
    // span.
    if (spans.empty() || at - spans.back().toMillisecond >= joinGap) spans.push_back({at, at, 0});
    spans.back().toMillisecond = at + 1;
    spans.back().peak = std::max(spans.back().peak, level);
  }
  return spans;
}

std::span<const std::int16_t> AudioCapture::samplesFrom(std::uint32_t millisecond) const {
  const std::size_t start = frameOf(offsetOf(millisecond)) * static_cast<std::size_t>(format_.channels);
  if (start >= samples_.size()) return {};
  return std::span<const std::int16_t>(samples_).subspan(start);
}

}  // namespace platform
