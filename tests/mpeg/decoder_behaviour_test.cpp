// Stream behaviour of the decoder: the bit reservoir, Huffman overrun, the channel routines and output formats,
// and robustness against damaged and arbitrary input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "mpeg/layer3.h"
#include "mpeg/mpeg_audio_decoder.h"
#include "mpeg_test_support.h"

namespace {

std::unique_ptr<mpeg::MpegAudioDecoder> makeDecoder(const mpeg::DecoderOptions& options = {}) {
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  decoder->initTables(options);
  return decoder;
}

// main_data_begin: the first 9 bits of an MPEG-1 frame's side information (no check word in lame streams).
int mainDataBegin(std::span<const std::uint8_t> frame) { return (frame[4] << 1) | (frame[5] >> 7); }

struct Frames {
  std::vector<std::uint8_t> data;
  std::vector<std::size_t> offsets;
};

std::optional<Frames> loadFrames(const std::string& name) {
  const auto data = mpeg_test::readFile(mpeg_test::streamPath(name));
  if (!data) { return std::nullopt; }
  const auto decoded = mpeg_test::decodeStream(*data);
  if (!decoded) { return std::nullopt; }
  Frames frames{*data, {}};
  std::size_t position = decoded->first.offset;
  for (const std::size_t bytes : decoded->frameBytes) {
    frames.offsets.push_back(position);
    position += bytes;
  }
  return frames;
}

TEST(BitReservoir, FramesReachingBeforeTheHeldDataAreSilent) {
  const auto frames = loadFrames("lame_m1_44k_128_joint.mp3");
  if (!frames) { GTEST_SKIP() << "stream not generated (lame missing?)"; }
  // Start in the middle, at a frame that references earlier bytes.
  std::size_t start = 20;
  while (start < frames->offsets.size() &&
         mainDataBegin(std::span(frames->data).subspan(frames->offsets[start])) == 0) {
    ++start;
  }
  ASSERT_LT(start + 5, frames->offsets.size());
  for (const int flags : {0, 8}) {
    mpeg::DecoderOptions options;
    options.outputFlags = flags;
    auto decoder = makeDecoder(options);
    const auto input = std::span(frames->data).subspan(frames->offsets[start]);
    ASSERT_TRUE(decoder->beginStream(*mpeg::parseFrameHeader(input)));
    const std::uint8_t silence = flags == 8 ? 128 : 0;
    std::vector<std::uint8_t> pcm(4608);
    const auto result = decoder->decodeFrame(input, pcm);
    EXPECT_EQ(result.consumed, frames->offsets[start + 1] - frames->offsets[start]);
    EXPECT_EQ(result.produced, flags == 8 ? 2304u : 4608u);
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(result.produced),
                            [&](std::uint8_t byte) { return byte == silence; }));
    // Once the reservoir holds enough, sound comes back; after a reset the next such frame is silent again.
    bool sound = false;
    for (std::size_t frame = start + 1; frame < start + 5; ++frame) {
      decoder->decodeFrame(std::span(frames->data).subspan(frames->offsets[frame]), pcm);
      sound = sound || std::any_of(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(result.produced),
                                   [&](std::uint8_t byte) { return byte != silence; });
    }
    EXPECT_TRUE(sound);
    decoder->resetStream();
    std::size_t next = start + 5;
    while (mainDataBegin(std::span(frames->data).subspan(frames->offsets[next])) == 0) { ++next; }
    decoder->decodeFrame(std::span(frames->data).subspan(frames->offsets[next]), pcm);
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(result.produced),
                            [&](std::uint8_t byte) { return byte == silence; }));
  }
}

// Big values coded with table 1 (ISO/IEC 11172-3 Table B.7): pairs (1,1) "000", (0,1) "001", (1,0) "01",
// (0,0) "1", each non-zero value followed by its sign bit.
TEST(HuffmanDecoding, DecodesPairsAndSilencesOverrunningGranules) {
  auto tables = std::make_unique<mpeg::DecoderTables>();
  tables->build();
  // (1,1) + - | (0,1) - | (1,0) + | (0,0), then count-1 table B (inverted bits): 0111 -> v only, sign -.
  const std::string bits =
      "000"
      "01"
      "001"
      "1"
      "01"
      "0"
      "1"
      "0111"
      "1";
  std::vector<std::uint8_t> bytes(16, 0);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') { bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (0x80 >> (i % 8))); }
  }
  mpeg::GranuleChannel info;
  info.bigValues = 4;
  info.tableSelect = {1, 1, 1};
  info.region0Count = 15;
  info.region1Count = 7;
  info.count1Table = 1;
  mpeg::BandLayout layout;
  layout.count = 1;
  layout.bands[0] = {0, 576, 2.0f};
  std::vector<float> spectrum(576, 7.0f);
  const float expected[] = {2.0f, -2.0f, 0.0f, -2.0f, 2.0f, 0.0f, 0.0f, 0.0f, -2.0f, 0.0f, 0.0f, 0.0f};

  mpeg::BitReader reader(bytes);
  EXPECT_EQ(mpeg::decodeHuffman(reader, bits.size(), info, layout, 576, *tables, spectrum.data()), 12);
  for (int i = 0; i < 12; ++i) { EXPECT_EQ(spectrum[i], expected[i]) << i; }
  EXPECT_TRUE(std::all_of(spectrum.begin() + 12, spectrum.end(), [](float value) { return value == 0.0f; }));

  // The count-1 quadruple that would end past the granule is dropped.
  mpeg::BitReader shorter(bytes);
  EXPECT_EQ(mpeg::decodeHuffman(shorter, bits.size() - 1, info, layout, 576, *tables, spectrum.data()), 8);
  // Big values running past the granule's bits make the caller silence it.
  mpeg::BitReader overrun(bytes);
  EXPECT_EQ(mpeg::decodeHuffman(overrun, 6, info, layout, 576, *tables, spectrum.data()), -1);
  // The decoded bandwidth stops decoding early.
  mpeg::BitReader limited(bytes);
  EXPECT_EQ(mpeg::decodeHuffman(limited, bits.size(), info, layout, 4, *tables, spectrum.data()), 4);
  EXPECT_EQ(spectrum[4], 0.0f);
}

// Left, right and mix outputs against the stereo decoding of the same stream; 8-bit against 16-bit.
class ChannelRoutines : public testing::TestWithParam<const char*> {};

TEST_P(ChannelRoutines, AgreeWithTheStereoOutput) {
  const auto data = mpeg_test::readFile(mpeg_test::streamPath(GetParam()));
  if (!data) { GTEST_SKIP() << "stream not generated: " << GetParam(); }
  const auto stereo = mpeg_test::decodeStream(*data);
  ASSERT_TRUE(stereo.has_value());
  ASSERT_EQ(stereo->format.channels, 2);
  const auto both = stereo->samples();
  auto decodeWith = [&](int flags) {
    mpeg::DecoderOptions options;
    options.outputFlags = flags;
    return mpeg_test::decodeStream(*data, options);
  };
  const auto left = decodeWith(2)->samples();
  const auto right = decodeWith(3)->samples();
  const auto mix = decodeWith(1)->samples();
  ASSERT_EQ(left.size() * 2, both.size());
  ASSERT_EQ(mix.size() * 2, both.size());
  int mixError = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    ASSERT_EQ(left[i], both[2 * i]) << i;
    ASSERT_EQ(right[i], both[2 * i + 1]) << i;
    mixError = std::max(mixError, std::abs(2 * mix[i] - both[2 * i] - both[2 * i + 1]));
  }
  // The mix is taken before truncation, so it may differ from the mean of the truncated channels by a step.
  EXPECT_LE(mixError, 4);
  const auto eightBit = decodeWith(8);
  ASSERT_EQ(eightBit->pcm.size(), both.size());
  for (std::size_t i = 0; i < both.size(); ++i) { ASSERT_EQ(eightBit->pcm[i], mpeg::eightBitSample(both[i])) << i; }
}

INSTANTIATE_TEST_SUITE_P(Streams, ChannelRoutines,
                         testing::Values("lame_m1_44k_128_joint.mp3", "lame_m1_44k_160_short.mp3",
                                         "lame_m2_24k_96_joint.mp3", "twolame_m1_48k_256_joint_crc.mp2",
                                         "layer1_44k_384_joint_crc.mp1"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param).substr(0, std::string(param.param).find('.'));
                         });

// Reduced rates against libmpg123's own 2:1 and 4:1 reduction, on streams whose content lies below the reduced
// bands (libmpg123 keeps the upper subbands, aliased, where this decoder drops them).
class ReducedRates : public testing::TestWithParam<const char*> {};

TEST_P(ReducedRates, FollowLibmpg123sReduction) {
  const std::string path = mpeg_test::streamPath(GetParam());
  const auto data = mpeg_test::readFile(path);
  if (!data) { GTEST_SKIP() << "stream not generated: " << path; }
  for (const int shift : {1, 2}) {
    mpeg::DecoderOptions options;
    options.downsampleShift = shift;
    const auto ours = mpeg_test::decodeStream(*data, options);
    ASSERT_TRUE(ours.has_value());
    EXPECT_EQ(ours->format.sampleRate, 44100 >> shift);
    const auto reference = mpeg_test::decodeWithMpg123(path, shift);
    EXPECT_EQ(ours->samples().size(), reference.size());
    const auto figures = mpeg_test::measureError(ours->samples(), reference);
    std::printf("[accuracy] %-44s rms %7.3f  max %6d\n",
                (std::string(GetParam()) + (shift == 1 ? " half rate" : " quarter rate")).c_str(), figures.rms,
                figures.maximum);
    EXPECT_LT(figures.rms, mpeg_test::kLimitedAccuracyRms) << "shift " << shift;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, ReducedRates,
                         testing::Values("lame_m1_44k_128_low.mp3", "twolame_m1_44k_192_low.mp2"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param).substr(0, std::string(param.param).find('.'));
                         });

TEST(Robustness, OutputBufferTooSmallConsumesNothing) {
  const auto frames = loadFrames("lame_m1_44k_128_joint.mp3");
  if (!frames) { GTEST_SKIP() << "stream not generated (lame missing?)"; }
  auto decoder = makeDecoder();
  ASSERT_TRUE(decoder->beginStream(*mpeg::parseFrameHeader(frames->data)));
  std::vector<std::uint8_t> pcm(4607);
  EXPECT_EQ(decoder->decodeFrame(frames->data, pcm).consumed, 0u);
  // No stream begun: nothing is decoded either.
  auto fresh = makeDecoder();
  pcm.resize(4608);
  EXPECT_EQ(fresh->decodeFrame(frames->data, pcm).consumed, 0u);
}

// Every prefix of the first frames: a frame cut short is not decoded and nothing is read past the input
// (each prefix is its own allocation, so the address sanitizer sees any overread).
TEST(Robustness, TruncatedFramesAreNotDecoded) {
  for (const char* name : {"lame_m1_44k_128_joint.mp3", "twolame_m2_22k_48_mono.mp2", "layer1_32k_128_mono.mp1"}) {
    const auto frames = loadFrames(name);
    if (!frames) { continue; }
    auto decoder = makeDecoder();
    ASSERT_TRUE(decoder->beginStream(*mpeg::parseFrameHeader(frames->data)));
    const std::size_t length = frames->offsets[1];
    std::vector<std::uint8_t> pcm(4608);
    for (std::size_t size = 0; size < length; ++size) {
      const std::vector<std::uint8_t> prefix(frames->data.begin(),
                                             frames->data.begin() + static_cast<std::ptrdiff_t>(size));
      EXPECT_EQ(decoder->decodeFrame(prefix, pcm).consumed, 0u) << name << " size " << size;
      EXPECT_EQ(decoder->frameLengthAt(prefix), size < 4 ? 0u : length) << name << " size " << size;
    }
  }
}

// Arbitrary bytes with frame syncs planted in them: every sync is decoded or refused, none crashes.
TEST(Robustness, ArbitraryBytesAfterValidHeaders) {
  std::mt19937 random(2024);
  std::vector<std::uint8_t> data(1 << 16);
  for (auto& byte : data) { byte = static_cast<std::uint8_t>(random()); }
  const std::vector<std::vector<std::uint8_t>> headers = {
      {0xFF, 0xFB, 0x90, 0x44}, {0xFF, 0xF3, 0x84, 0xC4}, {0xFF, 0xFD, 0x94, 0x04},
      {0xFF, 0xF5, 0x84, 0x00}, {0xFF, 0xFF, 0x94, 0x44}, {0xFF, 0xF7, 0x84, 0x84},
  };
  for (std::size_t at = 0; at + 4 < data.size(); at += 1500) {
    const auto& header = headers[(at / 1500) % headers.size()];
    std::copy(header.begin(), header.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
  }
  for (const int shift : {0, 1, 2}) {
    for (const int flags : {0, 1, 2, 3, 8}) {
      auto decoder = makeDecoder({shift, flags, 24000, shift == 1});
      std::vector<std::uint8_t> pcm(4608);
      std::size_t decoded = 0;
      for (std::size_t at = 0; at + 4 < data.size(); at += 1500) {
        const auto input = std::span(data).subspan(at);
        const auto header = mpeg::parseFrameHeader(input);
        if (header && decoder->beginStream(*header)) {
          const auto result = decoder->decodeFrame(input, pcm);
          decoded += result.consumed != 0 ? 1 : 0;
          EXPECT_LE(result.consumed, input.size());
        }
      }
      EXPECT_GT(decoded, 0u);
    }
  }
}

// The damaged and non-standard streams of the vectors folder decode without fault as far as they go;
// free format and the 2.5 extension are refused.
TEST(Robustness, DamagedAndNonStandardStreams) {
  const std::filesystem::path folder = mpeg_test::vectorPath("mpeg/damaged_nonstandard");
  if (!std::filesystem::is_directory(folder)) {
    GTEST_SKIP() << "vectors not found under " << MONOGATARI_VECTORS_DIR << " (set MONOGATARI_VECTORS_DIR)";
  }
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto extension = entry.path().extension();
    if (extension != ".bit" && extension != ".mp3") { continue; }
    const auto data = mpeg_test::readFile(entry.path().string());
    ASSERT_TRUE(data.has_value());
    for (const int shift : {0, 2}) {
      mpeg::DecoderOptions options;
      options.downsampleShift = shift;
      options.outputFlags = shift == 0 ? 0 : 1;
      mpeg_test::decodeStream(*data, options);
    }
    ++files;
  }
  EXPECT_GT(files, 40u);

  for (const char* refused : {"mpeg/iso11172-4/layer3/l3-he_free.bit", "mpeg/generated/lame_m25l3_11k_32_mono.mp3",
                              "mpeg/damaged_nonstandard/l2-nonstandard-free_format.bit"}) {
    const auto data = mpeg_test::readFile(mpeg_test::vectorPath(refused));
    ASSERT_TRUE(data.has_value()) << refused;
    EXPECT_FALSE(mpeg_test::decodeStream(*data).has_value()) << refused;
  }
}

}  // namespace
