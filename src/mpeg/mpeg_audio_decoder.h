// MpegAudioDecoder: MPEG-1 and MPEG-2 (low sampling frequencies) audio, Layers I, II and III, to PCM.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "mpeg/channel_plan.h"
#include "mpeg/decoder_tables.h"
#include "mpeg/frame_header.h"
#include "mpeg/layer12.h"
#include "mpeg/layer3_frame.h"
#include "mpeg/synthesis.h"

namespace mpeg {

struct DecoderOptions {
  int downsampleShift = 0;  // 0 full rate, 1 half rate, 2 quarter rate
  // Bits 0-1 for two-channel streams: 0 stereo, 1 mix to mono, 2 left only, 3 right only; bit 3: 8-bit output.
  int outputFlags = 0;
  int frequencyLimit = 24000;  // highest decoded frequency in Hz
  // By default the highest subband of the output rate (31 at full rate) is never decoded. Set, it is decoded
  // too (still within frequencyLimit): the ISO/IEC 11172-4 compliance streams need it.
  bool decodeHighestSubband = false;
};

struct OutputFormat {
  int channels = 0;
  int bitsPerSample = 0;
  int sampleRate = 0;
  int frameBytes = 0;
  int largestFrameBytes = 0;
  int pcmBytesPerFrame = 0;
};

struct FirstFrame {
  FrameHeader header;
  std::size_t offset = 0;
};

struct DecodeResult {
  std::size_t consumed = 0;  // 0: no frame of the stream starts at the input position
  std::size_t produced = 0;
};

// One decoder decodes one stream at a time. It is large (tables and buffers); keep it on the heap.
class MpegAudioDecoder {
 public:
  // Builds the computed tables and takes the options; call once before anything else.
  void initTables(const DecoderOptions& options = DecoderOptions{});
  const DecoderOptions& options() const { return options_; }

  // The first decodable frame header in `block` (only its first size - 3 bytes are searched). A candidate
  // must be followed by a header of the same stream, or, when the block ends first, fit in the block.
  std::optional<FirstFrame> findFirstFrame(std::span<const std::uint8_t> block) const;
  // Output format of a stream that starts with `header`; fails for headers that describe no decodable frame.
  std::optional<OutputFormat> computeOutputFormat(const FrameHeader& header) const;
  // Starts a stream: fails for an undecodable header and for an MPEG-1 Layer II bit rate the mode does not allow.
  bool beginStream(const FrameHeader& header);
  // Decodes the frame at the start of `input` into `output` (at least pcmBytesPerFrame bytes). Nothing is
  // consumed when no complete frame of the current stream starts there.
  DecodeResult decodeFrame(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
  // Length of the frame at the start of `input`, 0 without a frame of the current stream there.
  std::size_t frameLengthAt(std::span<const std::uint8_t> input) const;
  // Forgets the history of the stream (bit reservoir, filter-bank overlap, synthesis), as after a seek.
  void resetStream();

 private:
  bool belongsToStream(const FrameHeader& header) const;
  int decodedSubbands(const FrameHeader& header) const;
  ChannelPlan channelPlan(const FrameHeader& header) const;
  void decodeLayer12(const FrameHeader& header, const ChannelPlan& plan);
  void writePcm(int sources, int samplesPerChannel, std::uint8_t* output) const;

  DecoderOptions options_;
  DecoderTables tables_;
  bool streamOpen_ = false;
  FrameHeader streamHeader_;
  OutputFormat format_;

  // The frame being decoded, copied so that every read stays inside this buffer.
  static constexpr int kMaxFrameBytes = 1729;  // Layer II, 384 kbit/s at 32 kHz, with padding
  std::array<std::uint8_t, kMaxFrameBytes + 8> frame_{};
  SubbandSamples subbandSamples_;
  Layer3Decoder layer3_;
  std::array<PolyphaseSynthesis, 2> synthesis_{};
  std::array<std::array<float, 1152>, 2> pcm_{};
};

}  // namespace mpeg
