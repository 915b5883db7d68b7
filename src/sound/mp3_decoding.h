// A whole MP3 file decoded at once (the media-command MP3 device and CD
// tracks): tags skipped, the encoder's information frame left out, and the
// encoder delay and padding trimmed where the file gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"
#include "platform/platform.h"

namespace sound {

// The decoder's own delay in samples per channel (filter banks of Layer III)
// that a gapless join removes together with the encoder's.
inline constexpr int kLayer3DecoderDelay = 529;

struct DecodedMp3 {
  platform::PcmLayout layout;
  std::vector<std::uint8_t> pcm;
};

// Nothing when no frame can be found or the first cannot be decoded.
std::optional<DecodedMp3> decodeMp3(std::span<const std::uint8_t> file, mpeg::MpegAudioDecoder& decoder);

// Samples per channel to drop at the start and the end of a stream whose
// information frame gave the encoder's delay and padding.
struct GaplessTrim {
  int start = 0;
  int end = 0;
};
GaplessTrim gaplessTrim(int encoderDelay, int encoderPadding);

}  // namespace sound
