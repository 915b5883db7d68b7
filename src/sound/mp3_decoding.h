// An MP3 file (the media-command MP3 device and CD tracks) decoded frame by
// frame as it plays: tags skipped, the encoder's information frame left
// out, and the encoder delay and padding trimmed where the file gives them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"
#include "platform/codecs.h"
#include "sound/mp3_container.h"
#include "sound/pcm_reader.h"

namespace sound {

// The decoder's own delay in samples per channel (filter banks of Layer III)
// that a gapless join removes together with the encoder's.
inline constexpr int kLayer3DecoderDelay = 529;

// Where the sound of a stream lies when LAME's tag gives the encoder's delay
// and padding and the frame count: output bytes to drop at the start (the
// delays of encoder and decoder) and output bytes of sound after them.
struct GaplessSpan {
  std::uint64_t skipBytes = 0;
  std::optional<std::uint64_t> soundBytes;  // nothing: no limit
};
GaplessSpan gaplessSpan(const EncoderInfoFrame& info, const mpeg::OutputFormat& format);

class Mp3Reader : public PcmReader {
 public:
  // Nothing when no frame can be found or the first cannot be decoded.
  static std::unique_ptr<Mp3Reader> open(FileBytes file);

  const platform::PcmLayout& layout() const override { return layout_; }
  std::span<const std::uint8_t> next(std::size_t maxBytes) override;
  std::size_t heldPcmBytes() const override { return frame_.size(); }

 private:
  Mp3Reader() = default;
  // Decodes the next frame of sound into frame_; false at the end.
  bool decodeNextFrame();
  // Moves past bytes that begin no frame of the stream to the next frame
  // found close behind them; false when there is none.
  bool skipToNextFrame();

  FileBytes file_;
  std::unique_ptr<mpeg::MpegAudioDecoder> decoder_;
  platform::PcmLayout layout_;
  // What is left of the stream's frames.
  std::span<const std::uint8_t> data_;
  std::vector<std::uint8_t> frame_;
  std::size_t frameLength_ = 0;
  std::size_t framePosition_ = 0;
  // Output bytes still to drop at the start, and output bytes of sound left
  // (nothing: no limit), from LAME's tag.
  std::uint64_t trimBytes_ = 0;
  std::optional<std::uint64_t> soundBytesLeft_;
};

}  // namespace sound
