// The kinds of sound the mixer plays: decoded samples held in memory (WAV
// effects, MP3 and CD tracks decoded whole), once or looped, and a MIDI
// sequence rendered as it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "sound/mixer.h"

namespace sound {

// Samples in kMixFormat, shared so that replaying costs no decoding.
using DecodedSamples = std::shared_ptr<const std::vector<std::int16_t>>;

class SampleSource : public MixerSource {
 public:
  SampleSource(DecodedSamples samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
  std::size_t render(std::span<std::int16_t> out) override;
  bool ended() const override { return !loop_ && position_ >= samples_->size(); }

 private:
  DecodedSamples samples_;
  bool loop_;
  std::size_t position_ = 0;
};

// Several decoded pieces one after another (CD tracks from one to another).
class SequenceSource : public MixerSource {
 public:
  explicit SequenceSource(std::vector<DecodedSamples> pieces) : pieces_(std::move(pieces)) {}
  std::size_t render(std::span<std::int16_t> out) override;
  bool ended() const override { return piece_ >= pieces_.size(); }

 private:
  std::vector<DecodedSamples> pieces_;
  std::size_t piece_ = 0;
  std::size_t position_ = 0;
};

class MidiSource : public MixerSource {
 public:
  explicit MidiSource(std::unique_ptr<platform::MidiSequence> sequence) : sequence_(std::move(sequence)) {}
  std::size_t render(std::span<std::int16_t> out) override;
  bool ended() const override { return sequence_->finished(); }

 private:
  std::unique_ptr<platform::MidiSequence> sequence_;
};

}  // namespace sound
