// Where a playing sound's PCM comes from, piece by piece as the mixer pulls
// it: a WAV file's samples as the loader gave them, or a compressed file
// decoded a window at a time. Nothing more of the sound is ever held in PCM.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/codecs.h"

namespace sound {

// A game file's bytes, shared between a device and the sounds it plays.
using FileBytes = std::shared_ptr<const std::string>;

class PcmReader {
 public:
  virtual ~PcmReader() = default;
  virtual const platform::PcmLayout& layout() const = 0;
  // The next whole frames of the sound, at most `maxBytes` (at least one
  // frame); valid until the next call. Empty at the end of the sound.
  virtual std::span<const std::uint8_t> next(std::size_t maxBytes) = 0;
  // Goes back to the start of the sound; false where it cannot.
  virtual bool rewind() { return false; }
  // PCM bytes this reader holds for the sound (samples in memory or its
  // decoding window), for the bound on what a playing sound keeps.
  virtual std::size_t heldPcmBytes() const = 0;
};

// Samples in memory (a loaded WAV file), shared by every play of them.
class MemoryPcmReader : public PcmReader {
 public:
  explicit MemoryPcmReader(platform::PcmData pcm) : pcm_(std::move(pcm)) {}
  const platform::PcmLayout& layout() const override { return pcm_.layout; }
  std::span<const std::uint8_t> next(std::size_t maxBytes) override;
  bool rewind() override;
  std::size_t heldPcmBytes() const override { return pcm_.bytes.size(); }

 private:
  platform::PcmData pcm_;
  std::size_t position_ = 0;
};

// A compressed file decoded into a window of fixed size as it plays.
class DecodingPcmReader : public PcmReader {
 public:
  static constexpr std::size_t kWindowBytes = 16384;

  // The decoder reads `file`, which this reader keeps.
  DecodingPcmReader(FileBytes file, std::unique_ptr<platform::PcmDecoder> decoder);
  const platform::PcmLayout& layout() const override { return decoder_->layout(); }
  std::span<const std::uint8_t> next(std::size_t maxBytes) override;
  std::size_t heldPcmBytes() const override { return window_.size(); }

 private:
  FileBytes file_;
  std::unique_ptr<platform::PcmDecoder> decoder_;
  std::vector<std::uint8_t> window_;
  std::size_t windowLength_ = 0;
  std::size_t windowPosition_ = 0;
};

// The first whole frames of `bytes`: at most `maxBytes`, but at least one
// frame where `bytes` holds one.
std::span<const std::uint8_t> wholeFrames(std::span<const std::uint8_t> bytes, std::size_t maxBytes,
                                          const platform::PcmLayout& layout);

}  // namespace sound
