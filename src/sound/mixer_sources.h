// The kinds of sound the mixer plays: files converted piece by piece as the
// mixer pulls them (WAV effects, the looping sound, MP3 and CD tracks), once
// or looped, and a MIDI sequence rendered as it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/codecs.h"
#include "sound/exact_conversion.h"
#include "sound/mixer.h"
#include "sound/pcm_reader.h"

namespace sound {

// One sound of a converted source: its PCM and the converter to the mix.
struct ConvertedPiece {
  std::unique_ptr<PcmReader> reader;
  std::unique_ptr<ExactConversion> conversion;
};

// Sounds played one after another (CD tracks from one to another), or one
// sound again and again. Each pull converts about what it plays, so a
// playing sound holds its reader's PCM and a pull's worth of the mix.
class ConvertedSource : public MixerSource {
 public:
  // Leaves out a reader whose layout the codecs cannot convert, or whose
  // rate is below kLowestSampleRate; nothing when none is left.
  static std::unique_ptr<ConvertedSource> make(platform::Codecs& codecs,
                                               std::vector<std::unique_ptr<PcmReader>> readers, bool loop);
  std::size_t render(std::span<std::int16_t> out) override;
  bool ended() const override { return piece_ >= pieces_.size(); }
  // PCM bytes held by the readers, the converters' waiting samples and a
  // short loop's kept pass.
  std::size_t heldBytes() const;

  // A loop whose pass converts to at most this many samples of the mix
  // keeps its first pass and plays it again, instead of converting (and
  // draining the resampler) anew for every pass: a loop of a few frames
  // would otherwise convert hundreds of passes in every pull.
  // The resampler gives out its output some 512 input frames at a time: at
  // 1000 Hz half a second of the mix, at 1 Hz eight and a half minutes (90
  // MB, converted in one pull that stalled every sound for a third of a
  // second). No real recording is slower than a few kilohertz.
  static constexpr int kLowestSampleRate = 1000;

  static constexpr std::size_t kMostKeptLoopSamples = kMixFormat.sampleRate * kMixFormat.channels;

 private:
  ConvertedSource(std::vector<ConvertedPiece> pieces, bool loop)
      : pieces_(std::move(pieces)), loop_(loop), keepingPass_(loop && pieces_.size() == 1) {}
  // Feeds the current piece about what `samples` of the mix need.
  void feed(ConvertedPiece& piece, std::size_t samples);
  // Fills `out` from the kept pass, round and round.
  std::size_t replayKeptPass(std::span<std::int16_t> out);

  std::vector<ConvertedPiece> pieces_;
  bool loop_;
  std::size_t piece_ = 0;
  // A loop's first pass as it was converted, while it is short enough.
  bool keepingPass_;
  std::vector<std::int16_t> keptPass_;
  bool replaying_ = false;
  std::size_t replayPosition_ = 0;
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
