// Accuracy of the decoder against independent references: libmpg123 on streams made by lame, twolame and the
// project's Layer I encoder, and the reference output of the ISO/IEC 11172-4 compliance streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "mpeg_test_support.h"

namespace {

using mpeg_test::kLimitedAccuracyRms;

void printFigures(const std::string& name, const mpeg_test::ErrorFigures& figures) {
  std::printf("[accuracy] %-44s rms %7.3f  max %6d  samples %zu\n", name.c_str(), figures.rms, figures.maximum,
              figures.compared);
}

// --- Generated streams against libmpg123 ---

class GeneratedStreamAccuracy : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedStreamAccuracy, MatchesLibmpg123WithinLimitedAccuracy) {
  const std::string path = mpeg_test::streamPath(GetParam());
  const auto data = mpeg_test::readFile(path);
  if (!data) { GTEST_SKIP() << "stream not generated (encoder missing?): " << path; }
  const auto reference = mpeg_test::decodeWithMpg123(path);
  ASSERT_FALSE(reference.empty()) << "libmpg123 could not decode " << path;
  // The reference decodes every subband; so does the decoder here. The default, which drops the highest
  // subband, is measured too: the encoders leave that subband (nearly) empty.
  for (const bool highestSubband : {true, false}) {
    mpeg::DecoderOptions options;
    options.decodeHighestSubband = highestSubband;
    const auto ours = mpeg_test::decodeStream(*data, options);
    ASSERT_TRUE(ours.has_value()) << path;
    const auto figures = mpeg_test::measureError(ours->samples(), reference);
    printFigures(std::string(GetParam()) + (highestSubband ? "" : " (default bandwidth)"), figures);
    EXPECT_EQ(ours->samples().size(), reference.size());
    EXPECT_LT(figures.rms, kLimitedAccuracyRms);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, GeneratedStreamAccuracy,
    testing::Values("lame_m1_44k_128_joint.mp3", "lame_m1_44k_256_midside.mp3", "lame_m1_48k_192_stereo.mp3",
                    "lame_m1_32k_96_mono.mp3", "lame_m1_44k_160_short.mp3", "lame_m1_32k_vbr.mp3",
                    "lame_m2_24k_96_joint.mp3", "lame_m2_22k_64_mono.mp3", "lame_m2_16k_48_stereo.mp3",
                    "lame_m2_24k_64_short.mp3", "twolame_m1_44k_192_stereo.mp2", "twolame_m1_48k_256_joint_crc.mp2",
                    "twolame_m1_32k_64_mono.mp2", "twolame_m1_48k_64_stereo.mp2", "twolame_m2_24k_96_joint.mp2",
                    "twolame_m2_22k_48_mono.mp2", "twolame_m2_16k_32_dual.mp2", "layer1_44k_384_joint_crc.mp1",
                    "layer1_48k_256_stereo.mp1", "layer1_32k_128_mono.mp1", "layer1_32k_448_dual.mp1"),
    [](const testing::TestParamInfo<const char*>& param) {
      std::string name = param.param;
      for (char& c : name) { c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_'; }
      return name;
    });

// --- ISO/IEC 11172-4 compliance streams and the MPEG-2 LSF streams against their reference output ---

struct ComplianceCase {
  const char* stream;  // under mpeg/ of the vectors folder, without .bit
  std::size_t skip;    // samples of our output before the reference begins
  bool asserted;
};

// A compliance stream (.bit) decoded with every subband, and its reference output (.pcm, 16-bit little-endian).
struct ComplianceStream {
  std::vector<std::uint8_t> data;
  mpeg_test::DecodedStream ours;
  std::vector<std::int16_t> reference;
};

std::optional<ComplianceStream> loadComplianceStream(const std::string& stream) {
  const auto data = mpeg_test::readFile(mpeg_test::vectorPath("mpeg/" + stream + ".bit"));
  const auto reference = mpeg_test::readFile(mpeg_test::vectorPath("mpeg/" + stream + ".pcm"));
  if (!data || !reference) { return std::nullopt; }
  mpeg::DecoderOptions options;
  options.decodeHighestSubband = true;
  auto ours = mpeg_test::decodeStream(*data, options);
  if (!ours) { return std::nullopt; }
  return ComplianceStream{*data, std::move(*ours), mpeg_test::littleEndianSamples(*reference)};
}

class ComplianceAccuracy : public testing::TestWithParam<ComplianceCase> {};

TEST_P(ComplianceAccuracy, MatchesReferenceWithinLimitedAccuracy) {
  const ComplianceCase& test = GetParam();
  const auto loaded = loadComplianceStream(test.stream);
  if (!loaded) {
    GTEST_SKIP() << "vectors not found under " << MONOGATARI_VECTORS_DIR << " (set MONOGATARI_VECTORS_DIR)";
  }
  const mpeg_test::DecodedStream& ours = loaded->ours;
  const std::vector<std::int16_t>& expected = loaded->reference;
  // Layer I/II references are padded past the stream and Layer III ones stop a frame early: compare the
  // common length, which must still cover all but the last frame.
  const auto figures = mpeg_test::measureError(ours.samples(), expected, test.skip);
  printFigures(test.stream, figures);
  const std::size_t frameSamples = ours.pcm.size() / 2 / std::max<std::size_t>(ours.frameBytes.size(), 1);
  EXPECT_GE(figures.compared + frameSamples + test.skip, ours.samples().size());
  if (test.asserted) { EXPECT_LT(figures.rms, kLimitedAccuracyRms); }
}

// sin1k0db: its first two frames reference data before the stream (main_data_begin), and its reference starts
// after them. l3-test45/46 (MPEG-2 intensity stereo) have references no decoder agrees with: measured only.
INSTANTIATE_TEST_SUITE_P(
    Vectors, ComplianceAccuracy,
    testing::Values(
        ComplianceCase{"iso11172-4/layer1/l1-fl1", 0, true}, ComplianceCase{"iso11172-4/layer1/l1-fl2", 0, true},
        ComplianceCase{"iso11172-4/layer1/l1-fl3", 0, true}, ComplianceCase{"iso11172-4/layer1/l1-fl4", 0, true},
        ComplianceCase{"iso11172-4/layer1/l1-fl5", 0, true}, ComplianceCase{"iso11172-4/layer1/l1-fl6", 0, true},
        ComplianceCase{"iso11172-4/layer1/l1-fl7", 0, true}, ComplianceCase{"iso11172-4/layer1/l1-fl8", 0, true},
        ComplianceCase{"iso11172-4/layer2/l2-fl10", 0, true}, ComplianceCase{"iso11172-4/layer2/l2-fl11", 0, true},
        ComplianceCase{"iso11172-4/layer2/l2-fl12", 0, true}, ComplianceCase{"iso11172-4/layer2/l2-fl13", 0, true},
        ComplianceCase{"iso11172-4/layer2/l2-fl14", 0, true}, ComplianceCase{"iso11172-4/layer2/l2-fl15", 0, true},
        ComplianceCase{"iso11172-4/layer2/l2-fl16", 0, true}, ComplianceCase{"iso11172-4/layer3/l3-compl", 0, true},
        ComplianceCase{"iso11172-4/layer3/l3-he_32khz", 0, true},
        ComplianceCase{"iso11172-4/layer3/l3-he_44khz", 0, true},
        ComplianceCase{"iso11172-4/layer3/l3-he_48khz", 0, true},
        ComplianceCase{"iso11172-4/layer3/l3-hecommon", 0, true}, ComplianceCase{"iso11172-4/layer3/l3-si", 0, true},
        ComplianceCase{"iso11172-4/layer3/l3-si_block", 0, true},
        ComplianceCase{"iso11172-4/layer3/l3-si_huff", 0, true},
        ComplianceCase{"iso11172-4/layer3/l3-sin1k0db", 4608, true},
        ComplianceCase{"mpeg2_lsf/M2L3_bitrate_16_all", 0, true},
        ComplianceCase{"mpeg2_lsf/M2L3_bitrate_22_all", 0, true},
        ComplianceCase{"mpeg2_lsf/M2L3_bitrate_24_all", 0, true}, ComplianceCase{"mpeg2_lsf/M2L3_compl24", 0, true},
        ComplianceCase{"mpeg2_lsf/M2L3_noise", 0, true}, ComplianceCase{"mpeg2_lsf/l2-test32", 0, true},
        ComplianceCase{"mpeg2_lsf/l3-test45", 0, false}, ComplianceCase{"mpeg2_lsf/l3-test46", 0, false}),
    [](const testing::TestParamInfo<ComplianceCase>& param) {
      std::string name = std::filesystem::path(param.param.stream).filename().string();
      for (char& c : name) { c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_'; }
      return name;
    });

// he_mode switches between one and two channels every ten frames. The stream starts with one channel, so the
// output stays mono and two-channel frames give their left channel; the reference has 1152 samples for mono
// frames and 2304 interleaved for the others.
TEST(ComplianceAccuracy, ModeChangesKeepTheFirstFramesChannelCount) {
  const auto loaded = loadComplianceStream("iso11172-4/layer3/l3-he_mode");
  if (!loaded) {
    GTEST_SKIP() << "vectors not found under " << MONOGATARI_VECTORS_DIR << " (set MONOGATARI_VECTORS_DIR)";
  }
  const mpeg_test::DecodedStream& ours = loaded->ours;
  const std::vector<std::int16_t>& reference = loaded->reference;
  ASSERT_EQ(ours.format.channels, 1);
  std::vector<std::int16_t> expected;
  std::size_t referenceAt = 0;
  std::size_t position = ours.first.offset;
  for (const std::size_t consumed : ours.frameBytes) {
    const auto header = mpeg::parseFrameHeader(std::span(loaded->data).subspan(position));
    ASSERT_TRUE(header.has_value());
    position += consumed;
    const auto channels = static_cast<std::size_t>(header->channels());
    for (int i = 0; i < 1152 && referenceAt + channels <= reference.size(); ++i) {
      expected.push_back(reference[referenceAt]);
      referenceAt += channels;
    }
  }
  const auto figures = mpeg_test::measureError(ours.samples(), expected);
  printFigures("iso11172-4/layer3/l3-he_mode (left channel)", figures);
  EXPECT_LT(figures.rms, kLimitedAccuracyRms);
}

}  // namespace
