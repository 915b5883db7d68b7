// The headless audio output: a tone pulled through the output comes back
// from the capture at the virtual time it was played, pauses are silent, and
// without a device nothing is opened and the clock runs on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/headless/headless_platform.h"

namespace platform {
namespace {

constexpr AudioFormat kFormat{44100, 2};

// A 441 Hz tone (100 frames a period) on the left, its inverse on the right,
// counted from the first frame pulled.
struct ToneSource {
  std::int64_t nextFrame = 0;

  static std::int16_t left(std::int64_t frame) {
    return static_cast<std::int16_t>(
        std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * static_cast<double>(frame % 100) / 100.0)));
  }

  void pull(std::span<std::int16_t> samples) {
    for (std::size_t index = 0; index + 1 < samples.size(); index += 2) {
      samples[index] = left(nextFrame);
      samples[index + 1] = static_cast<std::int16_t>(-samples[index]);
      ++nextFrame;
    }
  }
};

TEST(HeadlessAudioOutputTest, ToneComesBackFromTheCaptureAtItsVirtualTime) {
  HeadlessPlatform backend;
  backend.advanceClock(1000);
  ToneSource tone;
  ASSERT_TRUE(backend.openAudioOutput(kFormat, [&](std::span<std::int16_t> samples) { tone.pull(samples); }));
  // Opened paused: nothing is pulled until resumed.
  backend.advanceClock(200);
  EXPECT_EQ(tone.nextFrame, 0);

  backend.resumeAudioOutput();
  backend.advanceClock(500);
  EXPECT_EQ(tone.nextFrame, 500 * 441 / 10);
  const AudioCapture& capture = backend.audioCapture();
  // The first frame sounded at 1200 ms; 250 ms later is frame 11025.
  for (int frame : {0, 1, 25, 99, 4410}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(capture.sampleAt(1200, 0, frame), ToneSource::left(frame));
    EXPECT_EQ(capture.sampleAt(1450, 0, frame), ToneSource::left(11025 + frame));
    EXPECT_EQ(capture.sampleAt(1450, 1, frame), -ToneSource::left(11025 + frame));
  }
  EXPECT_EQ(capture.peak(1000, 1200), 0);
  EXPECT_EQ(capture.peak(1200, 1700), 12000);

  // A pause is silence; the tone goes on where it stopped.
  backend.pauseAudioOutput();
  backend.advanceClock(100);
  backend.resumeAudioOutput();
  backend.sleep(100);
  EXPECT_EQ(capture.peak(1700, 1800), 0);
  EXPECT_EQ(capture.sampleAt(1800, 0, 7), ToneSource::left(22050 + 7));

  const std::vector<SoundedSpan> spans = capture.soundedSpans();
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].fromMillisecond, 1200u);
  EXPECT_EQ(spans[0].toMillisecond, 1700u);
  EXPECT_EQ(spans[1].fromMillisecond, 1800u);
  EXPECT_EQ(spans[1].toMillisecond, 1900u);
  EXPECT_EQ(spans[1].peak, 12000);

  backend.closeAudioOutput();
  backend.advanceClock(100);
  EXPECT_EQ(tone.nextFrame, 600 * 441 / 10);
}

TEST(HeadlessAudioOutputTest, WithoutADeviceNothingOpensAndTheClockRunsOn) {
  HeadlessPlatform backend;
  backend.setWaveOutputDeviceCount(0);
  bool pulled = false;
  EXPECT_FALSE(backend.openAudioOutput(kFormat, [&](std::span<std::int16_t>) { pulled = true; }));
  backend.resumeAudioOutput();
  backend.advanceClock(50);
  EXPECT_FALSE(pulled);
  EXPECT_EQ(backend.clock(), 50u);
  EXPECT_TRUE(backend.audioCapture().soundedSpans().empty());
}

TEST(HeadlessAudioOutputTest, OnlyOneOutputIsOpenAtATime) {
  HeadlessPlatform backend;
  EXPECT_TRUE(backend.openAudioOutput(kFormat, [](std::span<std::int16_t>) {}));
  EXPECT_FALSE(backend.openAudioOutput(kFormat, [](std::span<std::int16_t>) {}));
  backend.closeAudioOutput();
  EXPECT_TRUE(backend.openAudioOutput(kFormat, [](std::span<std::int16_t>) {}));
}

}  // namespace
}  // namespace platform
