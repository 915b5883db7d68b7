// MpegAudioDecoder: stream set-up, frame dispatch by layer, channel routines and PCM output.
#include "mpeg/mpeg_audio_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mpeg {
namespace {

// Turns a byte stream of MPEG audio frames into interleaved PCM. The options must be set by
// initTables first; findFirstFrame can then locate a header, beginStream fixes the output format
// from it, and decodeFrame is called once per frame. Each decoded frame is copied into frame_,
// taken through the Layer III decoder or decodeLayer12 into the float buffers pcm_, and converted
// by writePcm. The filter banks in synthesis_ and the Layer III state carry over from frame to
// frame, so frames must arrive in order, with resetStream after a jump.
constexpr int kEightBitFlag = 8;

// Bit rate, padding and channel mode are left out because they may change between frames of one
// stream. Version and layer fix the samples per frame, so a match also keeps
// format_.pcmBytesPerFrame valid.
bool sameStream(const FrameHeader& a, const FrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.samplingIndex == b.samplingIndex;
}

// Frame length with the padding slot, and for Layer II one byte more when a frame without padding is not
// followed by a frame sync at its length (frames of some encoders are a byte longer than their header says).
std::size_t frameLength(const FrameHeader& header, std::span<const std::uint8_t> input) {
  std::size_t length = static_cast<std::size_t>(frameBytesWithoutPadding(header));
  if (header.padding != 0) {
    length += static_cast<std::size_t>(paddingSlotBytes(header));
  } else if (header.layer == kLayer2 && input.size() > length && !isFrameSync(input.subspan(length))) {
    length += 1;
  }
  return length;
}

}  // namespace

void MpegAudioDecoder::initTables(const DecoderOptions& options) {
  tables_.build();
  options_ = options;
  // The shift is used both to scale sizes and to index the synthesis windows, so it must stay
  // within 0 to 2.
  options_.downsampleShift = std::clamp(options_.downsampleShift, 0, 2);
  // Bounded so that frequencyLimit * 64 cannot overflow.
  options_.frequencyLimit = std::clamp(options_.frequencyLimit, 0, 1 << 20);
  // format_ was computed under the previous options, so beginStream has to run again before frames
  // are accepted.
  streamOpen_ = false;
}

std::optional<FirstFrame> MpegAudioDecoder::findFirstFrame(std::span<const std::uint8_t> block) const {
  for (std::size_t offset = 0; offset + 4 <= block.size(); ++offset) {
    const auto header = parseFrameHeader(block.subspan(offset));
    if (!header || !isDecodable(*header)) { continue; }
    // A false sync inside audio data rarely has a frame of the same stream behind it. When the block ends
    // before the next header, the candidate must at least fit in the block.
    const auto rest = block.subspan(offset);
    const std::size_t length = frameLength(*header, rest);
    // With a 417-byte frame, 417 to 420 remaining bytes confirm the candidate without a second
    // header, 421 or more require a matching header at byte 417, and fewer than 417 reject it.
    bool confirmed = length + 4 > rest.size() && length <= rest.size();
    if (!confirmed && length + 4 <= rest.size()) {
      const auto following = parseFrameHeader(rest.subspan(length));
      confirmed = following && isDecodable(*following) && sameStream(*following, *header);
    }
    if (confirmed) { return FirstFrame{*header, offset}; }
  }
  return std::nullopt;
}

std::optional<OutputFormat> MpegAudioDecoder::computeOutputFormat(const FrameHeader& header) const {
  if (!isDecodable(header)) { return std::nullopt; }
  OutputFormat format;
  // Any non-zero value in the two low flag bits yields one output channel, whichever of mix, left
  // or right it selects.
  format.channels = header.mode == kSingleChannel || (options_.outputFlags & 3) != 0 ? 1 : 2;
  format.bitsPerSample = (options_.outputFlags & kEightBitFlag) != 0 ? 8 : 16;
  format.sampleRate = header.samplingFrequency >> options_.downsampleShift;
  format.frameBytes = frameBytesWithoutPadding(header);
  format.largestFrameBytes = format.frameBytes + paddingSlotBytes(header);
  // For 1152 samples at half rate, two channels and 16 bits this gives 576 * 2 * 2 = 2304 bytes.
  format.pcmBytesPerFrame =
      (samplesPerFrame(header) >> options_.downsampleShift) * format.channels * (format.bitsPerSample / 8);
  return format;
}

bool MpegAudioDecoder::beginStream(const FrameHeader& header) {
  // Closed before the checks, so a failed start leaves no stream open and decodeFrame refuses
  // input even if an earlier stream was running.
  streamOpen_ = false;
  const auto format = computeOutputFormat(header);
  if (!format || (header.layer == kLayer2 && !layer2AllowsBitRate(header))) { return false; }
  streamHeader_ = header;
  format_ = *format;
  resetStream();
  streamOpen_ = true;
  return true;
}

void MpegAudioDecoder::resetStream() {
  layer3_.reset();
  for (auto& channel : synthesis_) { channel.reset(); }
}

bool MpegAudioDecoder::belongsToStream(const FrameHeader& header) const {
  return streamOpen_ && isDecodable(header) && sameStream(header, streamHeader_);
}

std::size_t MpegAudioDecoder::frameLengthAt(std::span<const std::uint8_t> input) const {
  const auto header = parseFrameHeader(input);
  if (!header || !belongsToStream(*header)) { return 0; }
  return static_cast<std::size_t>(frameBytesWithoutPadding(*header) +
                                  (header->padding != 0 ? paddingSlotBytes(*header) : 0));
}

int MpegAudioDecoder::decodedSubbands(const FrameHeader& header) const {
  const int frequency = header.samplingFrequency;
  // A subband is frequency / 64 Hz wide, so this is the limit divided by that width, rounded to
  // nearest. At 44100 Hz a limit of 16000 gives (22050 + 1024000) / 44100 = 23 subbands; 24000
  // gives 35, which byRate then cuts to 31 or 32.
  const int byLimit = (frequency / 2 + options_.frequencyLimit * 64) / frequency;
  const int fullRate = 32 >> options_.downsampleShift;
  // The highest subband of each rate is dropped unless asked for (32 >> shift, less one above 8).
  const int byRate = options_.decodeHighestSubband ? fullRate : (fullRate > 8 ? fullRate - 1 : fullRate);
  return std::min(byLimit, byRate);
}

ChannelPlan MpegAudioDecoder::channelPlan(const FrameHeader& header) const {
  if (header.channels() == 1) { return {ChannelRoutine::kSingle}; }
  switch (options_.outputFlags & 3) {
    case 1: return {ChannelRoutine::kMix};
    case 2: return {ChannelRoutine::kLeft};
    case 3: return {ChannelRoutine::kRight};
    default:
      // A two-channel frame in a stream that began with one channel keeps the output mono: left channel.
      return {format_.channels == 2 ? ChannelRoutine::kBoth : ChannelRoutine::kLeft};
  }
}

DecodeResult MpegAudioDecoder::decodeFrame(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
  const auto header = parseFrameHeader(input);
  if (!header || !belongsToStream(*header)) { return {}; }
  // The whole input is passed, not just one frame, because the Layer II length check looks at the
  // bytes that follow.
  const std::size_t length = frameLength(*header, input);
  const auto pcmBytes = static_cast<std::size_t>(format_.pcmBytesPerFrame);
  // All size checks come before any state changes, so a refused call can be repeated with more
  // input or a larger output buffer.
  if (length > input.size() || length > static_cast<std::size_t>(kMaxFrameBytes) || output.size() < pcmBytes) {
    return {};
  }
  std::memcpy(frame_.data(), input.data(), length);
  // Clears what a longer previous frame left behind, so reads past the end of this frame see zeros
  // instead of old data.
  std::fill(frame_.begin() + static_cast<std::ptrdiff_t>(length), frame_.end(), std::uint8_t{0});

  const ChannelPlan plan = channelPlan(*header);
  const int samples = samplesPerFrame(*header) >> options_.downsampleShift;
  if (header->layer == kLayer3) {
    const Layer3Decoder::Output target{
        decodedSubbands(*header), options_.downsampleShift, plan, &synthesis_, {pcm_[0].data(), pcm_[1].data()}};
    if (!layer3_.decodeFrame(frame_, static_cast<int>(length), *header, tables_, target)) {
      // main_data_begin reaches before the data held: one frame of silence.
      std::memset(output.data(), format_.bitsPerSample == 8 ? 128 : 0, pcmBytes);
      return {length, pcmBytes};
    }
  } else {
    decodeLayer12(*header, plan);
  }
  writePcm(plan.sources(), samples, output.data());
  return {length, pcmBytes};
}

void MpegAudioDecoder::decodeLayer12(const FrameHeader& header, const ChannelPlan& plan) {
  // Audio data starts after the 32 header bits, or after 48 when the protection bit is 0 and a
  // 16-bit CRC word follows the header.
  BitReader reader(frame_, header.protection == 0 ? 48 : 32);
  const int subbands = decodedSubbands(header);
  int slots = 12;
  if (header.layer == kLayer1) {
    decodeLayer1(reader, header, subbands, tables_, subbandSamples_);
  } else {
    decodeLayer2(reader, header, subbands, tables_, subbandSamples_);
    slots = 36;
  }
  auto& values = subbandSamples_.values;
  const int shift = options_.downsampleShift;
  switch (plan.routine) {
    case ChannelRoutine::kMix:
      for (int slot = 0; slot < slots; ++slot) {
        for (int subband = 0; subband < 32; ++subband) {
          // Mixing before synthesis means only one filter bank has to run; the halving keeps the
          // sum of two full-scale channels in range.
          values[0][slot][subband] = 0.5f * (values[0][slot][subband] + values[1][slot][subband]);
        }
      }
      synthesis_[0].synthesize(values[0].data(), slots, shift, tables_, pcm_[0].data());
      break;
    case ChannelRoutine::kRight:
      // The single output uses filter bank 0 and pcm_[0] whichever channel is the source, since
      // writePcm takes mono from there.
      synthesis_[0].synthesize(values[1].data(), slots, shift, tables_, pcm_[0].data());
      break;
    case ChannelRoutine::kBoth:
      // Only the second channel is handled here; the fallthrough synthesizes the first, so the
      // case order matters.
      synthesis_[1].synthesize(values[1].data(), slots, shift, tables_, pcm_[1].data());
      [[fallthrough]];
    case ChannelRoutine::kSingle:
    case ChannelRoutine::kLeft:
      synthesis_[0].synthesize(values[0].data(), slots, shift, tables_, pcm_[0].data());
      break;
  }
}

void MpegAudioDecoder::writePcm(int sources, int samplesPerChannel, std::uint8_t* output) const {
  const auto frames = static_cast<std::size_t>(samplesPerChannel);
  const float* first = pcm_[0].data();
  std::array<std::int16_t, 2 * 1152> samples;
  // A one-channel frame in a two-channel stream goes to both outputs.
  const float* second = format_.channels == 1 ? nullptr : pcm_[sources > 1 ? 1 : 0].data();
  convertToPcm(first, second, frames, samples.data());
  // Counts samples, not bytes; with two channels they are interleaved, left first.
  const std::size_t count = second == nullptr ? frames : 2 * frames;
  if (format_.bitsPerSample == 8) {
    for (std::size_t i = 0; i < count; ++i) { output[i] = eightBitSample(samples[i]); }
  } else if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(output, samples.data(), 2 * count);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      // Unsigned, so the shift below yields the plain high byte: -2 becomes 0xFFFE and is written
      // as FE, FF, the same little-endian order as the memcpy branch.
      const auto bits = static_cast<std::uint16_t>(samples[i]);
      output[2 * i] = static_cast<std::uint8_t>(bits & 0xFF);
      output[2 * i + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
  }
}

}  // namespace mpeg
