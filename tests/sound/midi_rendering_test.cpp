// What the MIDI adapter renders of tunes made here, pulled in the mixer's
// format: how long each sounds before it counts as ended, how loud it is in
// each channel, and that its first note begins on its first frame. The
// figures are FluidSynth's with the default SoundFont and the adapter's gain,
// the same natively and in the web build, where FluidSynth is a WebAssembly
// module of its own beside the runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "commands/engine.h"
#include "platform/codecs/library_codecs.h"
#include "sound/mixer.h"
#include "sound/sound_fixtures.h"

namespace {

// A hundredth of a second a pull.
constexpr std::size_t kPullFrames = 441;

struct Rendered {
  std::size_t framesToTheEnd = 0;  // rendered when the sequence first counted as ended
  int peakLeft = 0;
  int peakRight = 0;
  double rmsLeft = 0;
  std::size_t firstLoudFrame = 0;  // the first of at least a hundred steps, left
};

std::span<const std::uint8_t> bytesOf(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// Pulls until the sequence ends (at most `mostFrames`), the levels taken
// over what was rendered until then.
Rendered render(const std::string& file, std::size_t mostFrames) {
  platform::LibraryCodecs codecs{platform::ffmpeg::MovieClock::Virtual};
  std::string error;
  auto sequence = codecs.openMidi(bytesOf(file), EngineOptions{}.soundFontPath, sound::kMixFormat, error);
  Rendered rendered;
  EXPECT_TRUE(sequence) << error;
  if (!sequence) return rendered;
  std::vector<std::int16_t> samples(kPullFrames * 2);
  double squares = 0;
  std::size_t frames = 0;
  while (!sequence->finished() && frames < mostFrames) {
    sequence->render(samples);
    for (std::size_t frame = 0; frame < kPullFrames; ++frame) {
      const int left = std::abs(static_cast<int>(samples[frame * 2]));
      const int right = std::abs(static_cast<int>(samples[frame * 2 + 1]));
      rendered.peakLeft = std::max(rendered.peakLeft, left);
      rendered.peakRight = std::max(rendered.peakRight, right);
      squares += static_cast<double>(left) * left;
      if (rendered.firstLoudFrame == 0 && left >= 100) rendered.firstLoudFrame = frames + frame;
    }
    frames += kPullFrames;
  }
  rendered.framesToTheEnd = frames;
  rendered.rmsLeft = frames > 0 ? std::sqrt(squares / static_cast<double>(frames)) : 0;
  return rendered;
}

TEST(MidiRendering, EachTuneSoundsToItsLastEventAtTheAdaptersLevel) {
  if (!testing_support::defaultSoundFontPresent()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  // Peaks and levels as FluidSynth 2.3 renders them natively; 2.4 in the web
  // build comes within 1.2 % of them. At another gain they would be off by
  // its ratio.
  const struct {
    const char* name;
    std::vector<int> notes;
    int noteMilliseconds;
    int peak;
    double rms;
  } cases[] = {
      {"one middle C of half a second", {60}, 500, 1670, 515},
      {"two notes of 100 ms", {60, 64}, 100, 2150, 662},
      {"a scale of eight notes of 250 ms", {60, 62, 64, 65, 67, 69, 71, 72}, 250, 2275, 648},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Rendered rendered = render(testing_support::midiTune(c.notes, c.noteMilliseconds), 44100 * 10);
    // The last event falls on the last frame of a pull; the player takes
    // its events at the start of each of the synthesiser's blocks, so the
    // end is seen in the pull after.
    const std::size_t tuneFrames = c.notes.size() * static_cast<std::size_t>(c.noteMilliseconds) * 441 / 10;
    EXPECT_EQ(rendered.framesToTheEnd, tuneFrames + kPullFrames);
    EXPECT_NEAR(rendered.peakLeft, c.peak, c.peak * 0.05);
    EXPECT_NEAR(rendered.peakRight, c.peak, c.peak * 0.05);
    EXPECT_NEAR(rendered.rmsLeft, c.rms, c.rms * 0.05);
    // The piano's attack reaches a hundred steps 5.2 ms into its first
    // note: the tune begins on its first frame, not a block or a pull late.
    EXPECT_NEAR(static_cast<double>(rendered.firstLoudFrame), 230.0, 8.0);
  }
}

// The threads of this process, as the system lists them; 0 where it does not.
std::size_t threadsOfThisProcess() {
  std::error_code error;
  const std::filesystem::directory_iterator tasks("/proc/self/task", error);
  return error ? 0 : static_cast<std::size_t>(std::distance(tasks, std::filesystem::directory_iterator{}));
}

TEST(MidiRendering, TheSynthesiserLoadsAndRendersOnTheCallingThreadOnly) {
  if (!testing_support::defaultSoundFontPresent()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  const std::size_t before = threadsOfThisProcess();
  if (before == 0) GTEST_SKIP() << "no list of the process's threads";
  // Loading the SoundFont starts no pool of threads that spin on after it,
  // and rendering a second of music starts none either.
  const Rendered rendered = render(testing_support::midiTune({60, 64}, 500), 44100 * 10);
  EXPECT_EQ(rendered.framesToTheEnd, 44100u + kPullFrames);
  EXPECT_EQ(threadsOfThisProcess(), before);
}

TEST(MidiRendering, BytesThatAreNoStandardMidiFileAreRefused) {
  platform::LibraryCodecs codecs{platform::ffmpeg::MovieClock::Virtual};
  std::string error;
  EXPECT_FALSE(
      codecs.openMidi(bytesOf("RIFF of some other kind"), EngineOptions{}.soundFontPath, sound::kMixFormat, error));
  EXPECT_EQ(error, "not a Standard MIDI File");
}

}  // namespace
