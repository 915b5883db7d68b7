// The MP3 stream player on the headless mixer: tags, wrapping, the length of
// a CBR file, commands out of turn, and a stream played to its end.
#include "sound/mp3_stream_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/codecs/library_codecs.h"
#include "platform/headless/headless_platform.h"
#include "sound/sound_fixtures.h"
#include "support/game_folder.h"
#include "synthetic_mp3.h"

namespace sound {
namespace {

class Mp3StreamPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player_.setSink(&output_);
    player_.setCallback([this](int event, int value) {
      if (event == kEndEvent) ended_ = true;
      if (event != kPositionEvent) return;
      const std::lock_guard guard(positionsLock_);
      positions_.push_back(value);
    });
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  testing_support::GameFolder folder_;
  platform::HeadlessPlatform platform_;
  platform::LibraryCodecs codecs_{platform::ffmpeg::MovieClock::Virtual};
  Mixer mixer_{platform_};
  PcmOutput output_{mixer_, codecs_};
  Mp3StreamPlayer player_;
  std::atomic<bool> ended_{false};
  // Every position reported, in order: the decoder thread goes on after a
  // command, so the last one alone may already be a later report.
  std::mutex positionsLock_;
  std::vector<int> positions_;

  std::vector<int> positionsSince(std::size_t first) {
    const std::lock_guard guard(positionsLock_);
    return {positions_.begin() + static_cast<std::ptrdiff_t>(std::min(first, positions_.size())), positions_.end()};
  }
};

TEST_F(Mp3StreamPlayerTest, OpenReadsTagsAndTheLengthOfACbrFile) {
  // 1 600 000 bytes of audio at 128 kbit/s are 100 seconds.
  std::string audio = testing_support::syntheticMp3({});
  audio.resize(1'600'000, '\0');
  Mp3TrackInfo info;
  ASSERT_TRUE(player_.open(write("cbr.mp3", audio), info));
  EXPECT_EQ(info.seconds, 100);
  EXPECT_EQ(info.bitRate, 128);
  EXPECT_EQ(info.sampleRate, 44100);
  EXPECT_EQ(info.channels, 2);

  // Open while open fails and keeps the open one.
  Mp3TrackInfo other;
  EXPECT_FALSE(player_.open(write("other.mp3", audio), other));
  EXPECT_TRUE(player_.close());
  EXPECT_FALSE(player_.close());

  // RIFF wrapping: the data chunk, INAM and IART.
  const auto little32 = [](std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
    return out;
  };
  const std::string small = testing_support::syntheticMp3({.frames = 60});
  const std::string list = "INFO" + std::string("INAM") + little32(5) + "Title" + "IART" + little32(6) + "Artist";
  const std::string riff = "RIFF" + little32(0) + "RMP3" + "data" + little32(static_cast<std::uint32_t>(small.size())) +
                           small + "LIST" + little32(static_cast<std::uint32_t>(list.size())) + list;
  ASSERT_TRUE(player_.open(write("wrapped.rmi", riff), info));
  EXPECT_EQ(info.title, "Title");
  EXPECT_EQ(info.artist, "Artist");
  player_.close();

  // An ID3v2 tag of 0x1000 bytes: the audio starts at 0x100A, and only it
  // counts for the length.
  std::string tagged = std::string("ID3\x03\x00\x00\x00\x00\x20\x00", 10) + std::string(0x1000, '\0') + audio;
  ASSERT_TRUE(player_.open(write("tagged.mp3", tagged), info));
  EXPECT_EQ(info.seconds, 100);
  player_.close();

  // Too short for the first read, or no frames at all.
  Mp3TrackInfo refused;
  EXPECT_FALSE(player_.open(write("short.mp3", testing_support::syntheticMp3({.frames = 10})), refused));
  EXPECT_FALSE(player_.open(write("noise.mp3", std::string(20000, '\x55')), refused));
  EXPECT_FALSE(player_.open((folder_.path() / "missing.mp3").string(), refused));
}

TEST_F(Mp3StreamPlayerTest, StopOnAStoppedPlayerSucceedsAtOnce) {
  EXPECT_EQ(player_.state(), PlayerState::Stopped);
  EXPECT_TRUE(player_.stop());
  EXPECT_FALSE(player_.pause());
  EXPECT_FALSE(player_.resume());
  EXPECT_FALSE(player_.seek(1));
  EXPECT_FALSE(player_.play());
}

TEST_F(Mp3StreamPlayerTest, PlaysToTheEndWithoutTheEncoderFrameAndStopsItsThread) {
  const std::optional<std::string> music = testing_support::testMusicMp3();
  if (!music) GTEST_SKIP() << "no lame to encode the test music";
  Mp3TrackInfo info;
  ASSERT_TRUE(player_.open(write("music.mp3", *music), info));
  ASSERT_TRUE(player_.play());
  EXPECT_EQ(player_.state(), PlayerState::Playing);
  // Each millisecond is pulled; the pull waits for the decoder thread.
  // The player stops once the last block is queued, which the decoder thread
  // does in its own time; the queued sound then plays out.
  for (int ms = 0; ms < 5000 && player_.state() != PlayerState::Stopped; ++ms) {
    platform_.advanceClock(1);
    if (ms > 1000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(player_.state(), PlayerState::Stopped);
  EXPECT_TRUE(ended_);
  platform_.advanceClock(2000);
  // Gapless: exactly the 1.5 s the encoder was given sounded, from the
  // first millisecond on.
  const std::vector<platform::SoundedSpan> spans = platform_.audioCapture().soundedSpans();
  ASSERT_FALSE(spans.empty());
  EXPECT_LE(spans.front().fromMillisecond, 2u);
  EXPECT_NEAR(static_cast<double>(spans.back().toMillisecond), 1500.0, 15.0);
  EXPECT_TRUE(player_.close());
}

TEST_F(Mp3StreamPlayerTest, StopWhilePlayingEndsTheThreadAndTheSound) {
  const std::optional<std::string> music = testing_support::testMusicMp3();
  if (!music) GTEST_SKIP() << "no lame to encode the test music";
  Mp3TrackInfo info;
  ASSERT_TRUE(player_.open(write("music.mp3", *music), info));
  ASSERT_TRUE(player_.play());
  platform_.advanceClock(100);
  EXPECT_TRUE(player_.pause());
  EXPECT_TRUE(player_.pause());
  EXPECT_EQ(player_.state(), PlayerState::Paused);
  platform_.advanceClock(50);
  EXPECT_EQ(platform_.audioCapture().peak(101, 150), 0);
  EXPECT_TRUE(player_.resume());
  platform_.advanceClock(50);
  // Most of the stream is still to come: the stop cuts it.
  EXPECT_TRUE(player_.stop());
  EXPECT_EQ(player_.state(), PlayerState::Stopped);
  platform_.advanceClock(50);
  EXPECT_EQ(platform_.audioCapture().peak(201, 250), 0);
  // Played again from the start after a stop, and moved on by frame walking.
  ASSERT_TRUE(player_.play());
  platform_.advanceClock(50);
  EXPECT_GT(platform_.audioCapture().peak(250, 300), 0);
  const std::size_t beforeSeek = positionsSince(0).size();
  EXPECT_TRUE(player_.seek(1));
  // The seek reports where it landed, once. The thread goes on at once and
  // may already have decoded the last half second into the emptied queue
  // and reported the end.
  const std::vector<int> afterSeek = positionsSince(beforeSeek);
  const std::vector<int> landed{1};
  const std::vector<int> landedAndEnded{1, 0};
  EXPECT_TRUE(afterSeek == landed || afterSeek == landedAndEnded) << ::testing::PrintToString(afterSeek);
  EXPECT_TRUE(player_.close());
}

}  // namespace
}  // namespace sound
