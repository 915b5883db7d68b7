// PcmOutput on the headless mixer: four buffers queue, the fifth write waits
// for the device, the volume word, and open and close out of turn. On the
// virtual clock the device begins a buffer only with all four queued or the
// stream closed, so each test writes four buffers or closes.
#include "sound/pcm_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/codecs/library_codecs.h"
#include "platform/headless/headless_platform.h"

namespace sound {
namespace {

// 10 ms of 44.1 kHz stereo in each buffer.
constexpr PcmFormat kFormat{2, 16, 44100, 441 * 4};

std::vector<std::uint8_t> block(std::int16_t left, std::int16_t right) {
  std::vector<std::uint8_t> bytes;
  for (int frame = 0; frame < 441; ++frame)
    for (std::int16_t sample : {left, right}) {
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
    }
  return bytes;
}

class PcmOutputTest : public ::testing::Test {
 protected:
  platform::HeadlessPlatform platform_;
  platform::LibraryCodecs codecs_{platform::ffmpeg::MovieClock::Virtual};
  Mixer mixer_{platform_};
  PcmOutput output_{mixer_, codecs_};
};

TEST_F(PcmOutputTest, FifthWriteWaitsUntilTheDeviceFinishesABuffer) {
  ASSERT_TRUE(output_.open(kFormat));
  for (int index = 0; index < 4; ++index) output_.write(block(1000, 1000));
  std::atomic<bool> written{false};
  std::thread writer([&] {
    output_.write(block(2000, 2000));
    written = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(written);
  // The device plays the first buffer to its end.
  platform_.advanceClock(11);
  writer.join();
  EXPECT_TRUE(written);
  EXPECT_TRUE(output_.close());
  platform_.advanceClock(38);
  const platform::AudioCapture& capture = platform_.audioCapture();
  EXPECT_EQ(capture.peak(0, 40), 1000);
  EXPECT_EQ(capture.peak(40, 49), 2000);
  output_.reset();
}

TEST_F(PcmOutputTest, VolumeSetsBothChannels) {
  ASSERT_TRUE(output_.open(kFormat));
  EXPECT_TRUE(output_.setVolume(100, 50));
  EXPECT_EQ(output_.volumeWord(), 0x7FFFFFFFu);
  output_.write(block(10000, 10000));
  output_.close();
  platform_.advanceClock(5);
  EXPECT_EQ(platform_.audioCapture().sampleAt(0, 0, 10), 10000);
  EXPECT_EQ(platform_.audioCapture().sampleAt(0, 1, 10), 10000 * 0x7FFF / 0xFFFF);
  output_.reset();
}

TEST_F(PcmOutputTest, OpenAndCloseOutOfTurn) {
  EXPECT_FALSE(output_.close());
  ASSERT_TRUE(output_.open(kFormat));
  EXPECT_FALSE(output_.open(kFormat));
  // The first stays usable.
  for (int index = 0; index < 4; ++index) output_.write(block(500, 500));
  platform_.advanceClock(5);
  EXPECT_EQ(platform_.audioCapture().peak(0, 5), 500);
  output_.reset();
  EXPECT_TRUE(output_.close());
  EXPECT_FALSE(output_.close());
}

TEST_F(PcmOutputTest, CloseLetsTheQueuedSoundPlayOutAndTheNextStreamFollowsOnTheNextSample) {
  ASSERT_TRUE(output_.open(kFormat));
  for (int index = 0; index < 4; ++index) output_.write(block(1000, 1000));
  platform_.advanceClock(3);
  // Returns at once: the rest plays out.
  EXPECT_TRUE(output_.close());
  ASSERT_TRUE(output_.open(kFormat));
  output_.write(block(2000, 2000));
  output_.close();
  platform_.advanceClock(60);
  const platform::AudioCapture& capture = platform_.audioCapture();
  // 1764 frames of the first stream, then the second at once.
  EXPECT_EQ(capture.sampleAt(0, 0, 1763), 1000);
  EXPECT_EQ(capture.sampleAt(0, 0, 1764), 2000);
  EXPECT_EQ(capture.sampleAt(0, 0, 1764 + 440), 2000);
  EXPECT_EQ(capture.peak(51, 63), 0);
  // A reset cuts a stream that is still playing out.
  ASSERT_TRUE(output_.open(kFormat));
  for (int index = 0; index < 4; ++index) output_.write(block(3000, 3000));
  platform_.advanceClock(5);
  EXPECT_TRUE(output_.close());
  output_.reset();
  platform_.advanceClock(20);
  EXPECT_EQ(capture.peak(63, 68), 3000);
  EXPECT_EQ(capture.peak(68, 88), 0);
}

TEST_F(PcmOutputTest, ResetFreesAWriterBlockedOnAFullQueue) {
  ASSERT_TRUE(output_.open(kFormat));
  for (int index = 0; index < 4; ++index) output_.write(block(1000, 1000));
  std::thread writer([&] { output_.write(block(2000, 2000)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  output_.reset();
  writer.join();
  output_.reset();
  EXPECT_TRUE(output_.close());
}

}  // namespace
}  // namespace sound
