// MP3 files under word keys, and the key search, on synthetic files and on
// real ones from the shared test vectors.
#include "assets/word_key_detection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/packed_file.h"
#include "synthetic_mp3.h"

namespace assets {
namespace {

using testing_support::SyntheticMp3;

// Scrambles MP3 bytes with known keys and expects the search to give back exactly the key that was
// used. Both tests on MP3 data go through scrambled, then ask isPlausibleMp3 about the key and
// detectMp3WordKey for it, while noise and a three-byte file must give no key. Zero is among the
// keys: the result is optional, so a found key of 0 stays distinct from finding nothing.
constexpr std::uint32_t kKeys[] = {0x00000000, 0x5AA5C33C, 0xFFFFFFFF, 0x0F00FF0F, 0x8BADF00D};

// Takes the bytes by value, because wordScramble changes its argument in place and the callers
// need plain again for the next key.
std::string scrambled(std::string bytes, std::uint32_t key) {
  wordScramble(bytes, key);
  return bytes;
}

TEST(WordKeyDetectionTest, FindsTheKeyOfSyntheticFiles) {
  struct Case {
    const char* label;
    SyntheticMp3 shape;
  };
  const Case cases[] = {
      {"bare frames on every alignment", {SyntheticMp3::Wrapper::None, 44100, 40, 0, 7}},
      {"ID3v2 tag", {SyntheticMp3::Wrapper::Id3v2, 44100, 40, 0, 8}},
      // All frames on one alignment: the header bits that may change from
      // frame to frame leave several keys, and the tag padding decides.
      {"aligned frames after a padded tag", {SyntheticMp3::Wrapper::Id3v2, 48000, 40, 600, 9}},
      {"RIFF wrapper", {SyntheticMp3::Wrapper::Riff, 44100, 40, 0, 10}},
      {"file shorter than a full chain", {SyntheticMp3::Wrapper::None, 44100, 5, 0, 11}},
  };
  for (const Case& test : cases) {
    const std::string plain = testing_support::syntheticMp3(test.shape);
    for (std::uint32_t key : kKeys) {
      const std::string file = scrambled(plain, key);
      EXPECT_TRUE(isPlausibleMp3(file, key)) << test.label << " " << key;
      // A key that is wrong in a single bit must already be refused, or the search could settle on
      // a neighbour of the right one.
      EXPECT_FALSE(isPlausibleMp3(file, key ^ 0x00000010)) << test.label << " " << key;
      EXPECT_EQ(detectMp3WordKey(file), key) << test.label << " " << key;
    }
  }
}

TEST(WordKeyDetectionTest, NothingForFilesThatAreNoMp3) {
  std::string noise;
  // The fixed start value makes the noise the same in every run, so no chance likeness to frame
  // headers can make the test fail only now and then.
  std::uint32_t random = 5;
  for (int i = 0; i < 20000; ++i) {
    random = random * 1103515245u + 12345u;
    noise.push_back(static_cast<char>((random >> 16) & 0xFF));
  }
  for (const std::string& file : {noise, std::string("abc")}) EXPECT_EQ(detectMp3WordKey(file), std::nullopt);
}

// Real encoders' output: tags, information frames, free bit-rate changes.
TEST(WordKeyDetectionTest, FindsTheKeyOfRealFiles) {
  const std::filesystem::path vectors = std::filesystem::path(MONOGATARI_VECTORS_DIR) / "mpeg";
  // Without the vector folder the test is skipped, but once the folder exists, a listed file that
  // can't be opened is a failure.
  if (!std::filesystem::is_directory(vectors)) GTEST_SKIP() << "no test vectors at " << vectors;
  const char* files[] = {
      "generated/lame_m1l3_44k_128_js_nores.mp3",
      "generated/lame_m1l3_44k_128_stereo_noxing.mp3",
      "generated/lame_m1l3_44k_vbr_xing.mp3",
      "generated/lame_m2l3_16k_48_js.mp3",
      "generated/lame_m2l3_22k_64_mono.mp3",
      "generated/lame_m2l3_24k_64_js.mp3",
      "generated/lame_m25l3_11k_32_mono.mp3",
      "generated/sox_m1l3_44k_128.mp3",
      "generated/ffmpeg_m1l2_44k_192.mp2",
      "generated/twolame_m1l2_44k_224_js_crc.mp2",
      "iso11172-4/layer3/l3-he_mode.bit",
      "iso11172-4/layer3/l3-sin1k0db.bit",
      "iso11172-4/layer3/l3-he_48khz.bit",
      "iso11172-4/layer3/l3-compl.bit",
      "iso11172-4/layer1/l1-fl1.bit",
      "damaged_nonstandard/l3-nonstandard-id3v2.bit",
  };
  for (const char* name : files) {
    std::ifstream in(vectors / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    // The braces matter: with parentheses this line would declare a function instead of reading
    // the file.
    const std::string plain{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::uint32_t key : {0x5AA5C33Cu, 0x8BADF00Du}) {
      const std::string file = scrambled(plain, key);
      EXPECT_TRUE(isPlausibleMp3(file, key)) << name;
      EXPECT_EQ(detectMp3WordKey(file), key) << name << " " << std::hex << key << " " << *detectMp3WordKey(file);
    }
  }
}

}  // namespace
}  // namespace assets
