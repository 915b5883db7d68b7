// The last step of every conversion to the mix: float samples rounded to 16
// bits as SDL's x86 vector code rounds them, and the converter's output in
// each of its two ways (samples copied as they are, or through floats).
#include "platform/codecs/float_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/codecs/library_codecs.h"

namespace {

TEST(FloatSamples, RoundToTheNearestHalvesToEvenAndClipToPlusMinus32767) {
  const struct {
    float sample;
    int expected;
  } cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {1.0f, 32767},
      {-1.0f, -32767},
      {std::nextafter(1.0f, 0.0f), 32767},    // 32766.998
      {std::nextafter(-1.0f, 0.0f), -32767},  // -32766.998
      {std::nextafter(1.0f, 2.0f), 32767},
      {std::nextafter(-1.0f, -2.0f), -32767},
      {1.5f, 32767},
      {-1.5f, -32767},
      {1e30f, 32767},
      {-1e30f, -32767},
      {std::numeric_limits<float>::infinity(), 32767},
      {-std::numeric_limits<float>::infinity(), -32767},
      {std::numeric_limits<float>::quiet_NaN(), 32767},
      // 8000 / 32768, a 16-bit 8000 made float: 7999.756 rounds up, where
      // truncating gives 7999.
      {0x1.f4p-3f, 8000},
      {-0x1.f4p-3f, -8000},
      {0.5f, 16384},  // 16383.5: to the even one
      // Products of exactly k + 0.5 go to the even neighbour.
      {0x1.0002p-16f, 0},      // 0.5
      {0x1.8003p-15f, 2},      // 1.5
      {0x1.40028p-14f, 2},     // 2.5
      {-0x1.0002p-16f, 0},     // -0.5
      {-0x1.8003p-15f, -2},    // -1.5
      {-0x1.40028p-14f, -2},   // -2.5
      {0x1.f3fbe8p-3f, 8000},  // 7999.5
      {0x1.f40be8p-3f, 8000},  // 8000.5
      {0x1.fffep-1f, 32766},   // 32766.5
      {-0x1.fffep-1f, -32766},
      // Just either side of a half.
      {std::nextafter(0x1.8003p-15f, 1.0f), 2},
      {std::nextafter(0x1.8003p-15f, 0.0f), 1},
      {std::nextafter(0x1.40028p-14f, 1.0f), 3},
      {std::nextafter(0x1.40028p-14f, 0.0f), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sample));
    EXPECT_EQ(platform::codecs::floatSampleToS16(c.sample), c.expected);
  }
}

template <typename Sample>
std::vector<std::uint8_t> bytesOf(const std::vector<Sample>& samples) {
  std::vector<std::uint8_t> bytes(samples.size() * sizeof(Sample));
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

TEST(FloatSamples, TheConverterCopies16BitsOfTheMixsKindAndRoundsEverythingElse) {
  const struct {
    const char* name;
    platform::PcmLayout from;
    std::vector<std::uint8_t> pcm;
    std::vector<std::int16_t> expected;
  } cases[] = {
      {"16-bit stereo at 44.1 kHz, as they are",
       {44100, 2, 16, false},
       bytesOf(std::vector<std::int16_t>{32767, -32768, 8000, -1, 1, 0}),
       {32767, -32768, 8000, -1, 1, 0}},
      // Through floats: x / 32768 * 32767, rounded.
      {"16-bit mono, made stereo",
       {44100, 1, 16, false},
       bytesOf(std::vector<std::int16_t>{8000, -8000, 32767, -32768, 1, -1, 16385}),
       {8000, 8000, -8000, -8000, 32766, 32766, -32767, -32767, 1, 1, -1, -1, 16384, 16384}},
      {"8-bit stereo",
       {44100, 2, 8, false},
       {0x80, 0xFF, 0x00, 0xC0, 0x81, 0x7F},
       {0, 32511, -32767, 16384, 256, -256}},
      {"float stereo",
       {44100, 2, 32, true},
       bytesOf(std::vector<float>{1.5f, -1.5f, 0.5f, -0.5f, 0x1.f4p-3f, 0.0f}),
       {32767, -32767, 16384, -16384, 8000, 0}},
  };
  platform::LibraryCodecs codecs{platform::ffmpeg::MovieClock::Virtual};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<platform::AudioConverter> converter = codecs.makeAudioConverter(c.from, {44100, 2});
    ASSERT_TRUE(converter);
    ASSERT_TRUE(converter->put(c.pcm));
    ASSERT_EQ(converter->available(), c.expected.size());
    // Taken in two pieces of whole frames, the first shorter than what is there.
    std::vector<std::int16_t> out(c.expected.size() + 4, 99);
    const std::size_t first = converter->get(std::span(out).first(4));
    const std::size_t rest = converter->get(std::span(out).subspan(first));
    EXPECT_EQ(first, 4u);
    EXPECT_EQ(first + rest, c.expected.size());
    out.resize(first + rest);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(converter->available(), 0u);
  }
}

}  // namespace
