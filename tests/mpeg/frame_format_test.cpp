// Frame header parsing, frame sizes, output formats and the search for the first frame.
#include <gtest/gtest.h>

#include <memory>

#include "mpeg/mpeg_audio_decoder.h"
#include "mpeg_test_support.h"

namespace {

// Builds four-byte frame headers from their bit fields and checks what the decoder derives from
// them: frame lengths, PCM formats, refusals and the position of the first frame. A header goes
// through parseFrameHeader, then computeOutputFormat or beginStream, and the tests ask for frame
// lengths or decode only after beginStream has accepted it. Each test makes its own decoder, so no
// state passes from one to the next. The last two tests read generated streams and skip themselves
// when the file cannot be opened.
struct HeaderFields {
  int version;  // 1 MPEG-1, 0 MPEG-2
  int layer;    // layer code: 3 Layer I, 2 Layer II, 1 Layer III
  int bitRateIndex;
  int samplingIndex;
  int padding;
  int mode;
};

// Packs the fields behind the twelve-bit sync FFF. The lowest bit of the second byte is set, which
// marks a frame without a CRC. Fields {1, 1, 9, 0, 0, 0} give FF FB 90 00. Values are not masked,
// so one too wide for its field would spill into its neighbour.
std::vector<std::uint8_t> headerBytes(const HeaderFields& f) {
  return {0xFF, static_cast<std::uint8_t>(0xF0 | (f.version << 3) | (f.layer << 1) | 1),
          static_cast<std::uint8_t>((f.bitRateIndex << 4) | (f.samplingIndex << 2) | (f.padding << 1)),
          static_cast<std::uint8_t>(f.mode << 6)};
}

// Builds the tables before the caller gets the decoder; the options passed here are what
// computeOutputFormat is later checked against.
std::unique_ptr<mpeg::MpegAudioDecoder> makeDecoder(const mpeg::DecoderOptions& options = {}) {
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  decoder->initTables(options);
  return decoder;
}

struct FrameSizeCase {
  const char* name;
  HeaderFields fields;
  int bitRate;
  int samplingFrequency;
  int frameBytes;
  // Expected twice: as the length of a frame with the padding bit set, and as largestFrameBytes
  // computed from the header without it.
  int paddedBytes;
  int pcmBytesPerFrame;  // with the default options
};

class FrameSizes : public testing::TestWithParam<FrameSizeCase> {};

TEST_P(FrameSizes, FollowTheFrameLengthFormulas) {
  const FrameSizeCase& test = GetParam();
  auto decoder = makeDecoder();
  HeaderFields padded = test.fields;
  padded.padding = 1;
  const auto header = mpeg::parseFrameHeader(headerBytes(test.fields));
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->bitRate, test.bitRate);
  EXPECT_EQ(header->samplingFrequency, test.samplingFrequency);
  const auto format = decoder->computeOutputFormat(*header);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->frameBytes, test.frameBytes);
  EXPECT_EQ(format->largestFrameBytes, test.paddedBytes);
  EXPECT_EQ(format->pcmBytesPerFrame, test.pcmBytesPerFrame);
  // The stream is begun with the unpadded header only, yet the padded length must also come out
  // right below, so padding has to be read from each frame's own header.
  ASSERT_TRUE(decoder->beginStream(*header));
  EXPECT_EQ(decoder->frameLengthAt(headerBytes(test.fields)), static_cast<std::size_t>(test.frameBytes));
  EXPECT_EQ(decoder->frameLengthAt(headerBytes(padded)), static_cast<std::size_t>(test.paddedBytes));
}

// The fields stand in the order version, layer, bit-rate index, sampling index, padding, mode.
// Divisions round down: 144000 * 192 / 44100 = 626.9 gives 626. The halving for MPEG-2 applies to
// Layer III only; Layer II at 32 kbit/s and 16 kHz keeps 144000 * 32 / 16000 = 288 bytes and 1152
// samples.
INSTANTIATE_TEST_SUITE_P(Cases, FrameSizes,
                         testing::Values(
                             // 144000 * 128 / 44100 = 417; 1152 samples * 2 channels * 2 bytes.
                             FrameSizeCase{"Layer3_128k_44k", {1, 1, 9, 0, 0, 0}, 128, 44100, 417, 418, 4608},
                             // MPEG-2: half of 144000 * 64 / 22050; 576 samples of one channel.
                             FrameSizeCase{"Mpeg2Layer3_64k_22k", {0, 1, 8, 0, 0, 3}, 64, 22050, 208, 209, 1152},
                             // Layer I: (12000 * 384 / 48000) * 4, padding slot of 4 bytes; 384 samples * 2 * 2.
                             FrameSizeCase{"Layer1_384k_48k", {1, 3, 12, 1, 0, 0}, 384, 48000, 384, 388, 1536},
                             FrameSizeCase{"Layer2_192k_44k", {1, 2, 10, 0, 0, 1}, 192, 44100, 626, 627, 4608},
                             FrameSizeCase{"Mpeg2Layer2_32k_16k", {0, 2, 4, 2, 0, 3}, 32, 16000, 288, 289, 2304}),
                         [](const testing::TestParamInfo<FrameSizeCase>& param) { return param.param.name; });

struct FormatCase {
  const char* name;
  mpeg::DecoderOptions options;
  int channels;
  int bitsPerSample;
  int sampleRate;
  // The 1152 samples of a Layer III frame, shifted right by the rate option, times channels times
  // bytes per sample.
  int pcmBytesPerFrame;
};

class OutputFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(OutputFormats, FollowTheOptions) {
  const FormatCase& test = GetParam();
  auto decoder = makeDecoder(test.options);
  const auto header = mpeg::parseFrameHeader(headerBytes({1, 1, 9, 0, 0, 1}));  // 44.1 kHz joint stereo
  const auto format = decoder->computeOutputFormat(*header);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->channels, test.channels);
  EXPECT_EQ(format->bitsPerSample, test.bitsPerSample);
  EXPECT_EQ(format->sampleRate, test.sampleRate);
  EXPECT_EQ(format->pcmBytesPerFrame, test.pcmBytesPerFrame);
}

// In the options the first number is the rate shift; the second selects the channels (0 as coded,
// 1 mix, 2 left, 3 right), with 8 added for eight-bit output. QuarterRateLeftEightBit thus gives
// 44100 >> 2 = 11025 Hz and (1152 >> 2) * 1 * 1 = 288 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, OutputFormats,
                         testing::Values(FormatCase{"Default", {}, 2, 16, 44100, 4608},
                                         FormatCase{"HalfRateMix", {1, 1, 24000, false}, 1, 16, 22050, 1152},
                                         FormatCase{
                                             "QuarterRateLeftEightBit", {2, 2 | 8, 24000, false}, 1, 8, 11025, 288},
                                         FormatCase{"RightEightBit", {0, 3 | 8, 24000, false}, 1, 8, 44100, 1152},
                                         FormatCase{"StereoEightBit", {0, 8, 24000, false}, 2, 8, 44100, 2304}),
                         [](const testing::TestParamInfo<FormatCase>& param) { return param.param.name; });

TEST(FrameHeaders, UndecodableHeadersAreRefused) {
  auto decoder = makeDecoder();
  const HeaderFields cases[] = {
      {1, 0, 9, 0, 0, 0},   // reserved layer
      {1, 1, 0, 0, 0, 0},   // free format
      {1, 1, 15, 0, 0, 0},  // bit-rate index 15
      {1, 1, 9, 3, 0, 0},   // reserved sampling frequency
  };
  // These headers carry the full sync, so parsing them succeeds; the refusal has to come from the
  // later calls, each of which is checked by itself.
  for (const HeaderFields& fields : cases) {
    const auto bytes = headerBytes(fields);
    const auto header = mpeg::parseFrameHeader(bytes);
    ASSERT_TRUE(header.has_value());
    EXPECT_FALSE(decoder->computeOutputFormat(*header).has_value());
    EXPECT_FALSE(decoder->beginStream(*header));
    EXPECT_FALSE(decoder->findFirstFrame(bytes).has_value());
  }
  // The 2.5 extension has an eleven-bit sync only.
  const std::vector<std::uint8_t> mpeg25 = {0xFF, 0xE3, 0x90, 0x00};
  // The second byte E3 starts with the bits 1110, so the twelve-bit sync fails and, unlike the
  // cases above, parsing itself gives nothing.
  EXPECT_FALSE(mpeg::parseFrameHeader(mpeg25).has_value());
}

// Indexes 3 and 14 are each tried with a refused and an accepted mode, which shows that the
// combination decides and not the bit rate alone. The one decoder also has to accept a stream
// after it has refused others.
TEST(FrameHeaders, Layer2BitRatesTheModeDoesNotAllowAreRefused) {
  auto decoder = makeDecoder();
  // Two channels at 56 kbit/s and one channel at 384 kbit/s have no MPEG-1 allocation table.
  EXPECT_FALSE(decoder->beginStream(*mpeg::parseFrameHeader(headerBytes({1, 2, 3, 0, 0, 0}))));
  EXPECT_FALSE(decoder->beginStream(*mpeg::parseFrameHeader(headerBytes({1, 2, 14, 0, 0, 3}))));
  EXPECT_TRUE(decoder->beginStream(*mpeg::parseFrameHeader(headerBytes({1, 2, 3, 0, 0, 3}))));
  EXPECT_TRUE(decoder->beginStream(*mpeg::parseFrameHeader(headerBytes({1, 2, 14, 0, 0, 1}))));
  // MPEG-2 has one table for all bit rates.
  EXPECT_TRUE(decoder->beginStream(*mpeg::parseFrameHeader(headerBytes({0, 2, 1, 0, 0, 0}))));
}

TEST(FirstFrame, IsFoundBehindJunkAndFalseSyncs) {
  const auto stream = mpeg_test::readFile(mpeg_test::streamPath("lame_m1_44k_128_joint.mp3"));
  if (!stream) { GTEST_SKIP() << "stream not generated (lame missing?)"; }
  // Junk with a false sync (a valid-looking header not followed by another frame), then the stream.
  std::vector<std::uint8_t> block = {0x00, 0x11, 0xFF, 0xFB, 0x90, 0x64, 0x00, 0x00, 0x00, 0xFF};
  // The false header at offset 2 describes a 417-byte frame, so its successor would have to start
  // at 419, which this filler covers with 0x55. The lone FF at offset 9 is followed by 0x55 as
  // well and forms no sync.
  block.resize(700, 0x55);
  const std::size_t streamStart = block.size();
  block.insert(block.end(), stream->begin(), stream->end());
  auto decoder = makeDecoder();
  const auto first = decoder->findFirstFrame(block);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->offset, streamStart);
  EXPECT_EQ(first->header.bitRate, 128);
  // Only length - 3 bytes are searched: a header cut short is not found.
  EXPECT_FALSE(decoder->findFirstFrame(std::span(block).first(streamStart + 3)).has_value());
}

// A Layer II frame without padding that no frame sync follows at its length is taken to be a byte longer.
TEST(FrameLength, Layer2FrameWithoutFollowingSyncIsOneByteLonger) {
  const auto stream = mpeg_test::readFile(mpeg_test::streamPath("twolame_m1_48k_256_joint_crc.mp2"));
  if (!stream) { GTEST_SKIP() << "stream not generated (twolame missing?)"; }
  auto decoder = makeDecoder();
  const auto first = decoder->findFirstFrame(*stream);
  ASSERT_TRUE(first.has_value());
  ASSERT_EQ(first->header.padding, 0);
  ASSERT_TRUE(decoder->beginStream(first->header));
  const std::size_t length = decoder->frameLengthAt(*stream);
  ASSERT_EQ(length, 768u);  // 144000 * 256 / 48000
  // Room for one frame of 16-bit stereo: 1152 * 2 * 2 bytes.
  std::vector<std::uint8_t> pcm(4608);
  std::vector<std::uint8_t> stretched(stream->begin(), stream->begin() + static_cast<std::ptrdiff_t>(2 * length));
  // The extra byte sits at offset 768, where the next sync was expected, and moves the second
  // frame to 769. The first frame must therefore consume 769 bytes for decoding to stay aligned.
  stretched.insert(stretched.begin() + static_cast<std::ptrdiff_t>(length), 0x00);
  EXPECT_EQ(decoder->decodeFrame(stretched, pcm).consumed, length + 1);
  // What is left after the stretched frame is exactly 768 bytes, so the second frame ends with the
  // input and is not lengthened.
  EXPECT_EQ(decoder->decodeFrame(std::span(stretched).subspan(length + 1), pcm).consumed, length);
  // At the very end of the input the frame keeps its length.
  EXPECT_EQ(decoder->decodeFrame(std::span(*stream).first(length), pcm).consumed, length);
}

}  // namespace
