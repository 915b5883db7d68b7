// Real WAV and MIDI files made by others: each either sounds (a WAV file
// for as long as it lasts) or is refused with the message, and none crashes
// or hangs the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "commands/engine.h"
#include "sound/sound_fixtures.h"
#include "support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameRun;
using testing_support::heardFrom;

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Plays `file` with the command and reports whether anything sounded.
bool sounds(const fs::path& file, const char* command, std::vector<std::string>& reports) {
  GameRun game;
  game.folder().writeBytes("sound.bin", contents(file));
  game.play({command, "sound.bin", "＃時間待ち", "500", "after"});
  game.runPastErrors();
  game.session().wait(600);
  reports = game.reports();
  return !game.platform().audioCapture().soundedSpans().empty();
}

// A sample of the first channel of loaded PCM, in 16-bit steps.
int firstChannelSample(const platform::PcmData& pcm, std::size_t frame) {
  const platform::PcmLayout& layout = pcm.layout;
  const std::uint8_t* at = pcm.bytes.data() + frame * static_cast<std::size_t>(layout.bytesPerFrame());
  if (layout.bitsPerSample == 8) return (at[0] - 128) * 256;
  if (layout.bitsPerSample == 16) return static_cast<std::int16_t>(at[0] | at[1] << 8);
  std::uint32_t word = 0;
  std::memcpy(&word, at, sizeof word);
  if (layout.floatingPoint) {
    float value = 0;
    std::memcpy(&value, &word, sizeof value);
    return static_cast<int>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  }
  return static_cast<std::int32_t>(word) >> 16;
}

// How long the file's first channel sounds above `threshold`, first loud
// sample to last, in milliseconds.
double loudMilliseconds(const platform::PcmData& pcm, int threshold) {
  const std::size_t frames = pcm.bytes.size() / static_cast<std::size_t>(pcm.layout.bytesPerFrame());
  std::size_t first = frames;
  std::size_t last = 0;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    if (std::abs(firstChannelSample(pcm, frame)) < threshold) continue;
    first = std::min(first, frame);
    last = frame;
  }
  return first <= last ? static_cast<double>(last - first + 1) * 1000.0 / pcm.layout.sampleRate : 0.0;
}

TEST(SoundVectors, EveryWavSoundsAsLongAsItsFileOrStaysSilent) {
  const std::vector<fs::path> files = filesIn(fs::path(MONOGATARI_VECTORS_DIR) / "wav", ".wav");
  if (files.empty()) GTEST_SKIP() << "no test vectors at " << MONOGATARI_VECTORS_DIR;
  constexpr int kLoud = 1000;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    GameRun game;
    const std::string bytes = contents(file);
    game.folder().writeBytes("sound.bin", bytes);
    game.play({"＃音", "sound.bin", "＃時間待ち", "3000", "after"});
    game.runPastErrors();
    game.session().wait(3100);
    // A file the device cannot read is silence, as on the platform.
    EXPECT_EQ(game.reports().back(), "after");
    // Every codec of the era sounds, a file cut short plays what it holds;
    // only a file with no sound in it stays silent.
    const std::string name = file.filename().string();
    const bool soundless = name == "empty.wav" || name == "not_riff.wav";
    const platform::AudioCapture& capture = game.platform().audioCapture();
    const std::vector<platform::SoundedSpan> spans = capture.soundedSpans();
    ASSERT_EQ(spans.empty(), soundless);
    if (soundless) continue;
    // It sounds from its first loud sample to its last, as long as in the
    // file: no tail is lost. (Resampled, a slowly decaying sound crosses the
    // threshold a sample or two earlier or later.)
    std::string reason;
    const std::optional<platform::PcmData> pcm = game.session().codecs().loadWav(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), reason);
    ASSERT_TRUE(pcm) << reason;
    const double expected = loudMilliseconds(*pcm, kLoud);
    EXPECT_GT(expected, 0.0);
    EXPECT_NEAR(heardFrom(capture, spans.front().fromMillisecond, kLoud).milliseconds, expected, 3.0);
  }
}

TEST(SoundVectors, EveryMidiSoundsOrIsRefusedWithTheMessage) {
  if (!testing_support::defaultSoundFontPresent()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  const std::vector<fs::path> files = filesIn(fs::path(MONOGATARI_VECTORS_DIR) / "midi", ".mid");
  if (files.empty()) GTEST_SKIP() << "no test vectors at " << MONOGATARI_VECTORS_DIR;
  // The open command itself, with the device's reason beside it.
  const std::string refusal = "open \"MID_CPY\" type sequencer alias MUSIC / ";
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::string> reports;
    const bool heard = sounds(file, "＃ＭＩＤＩ", reports);
    EXPECT_EQ(reports.back(), "after");
    // Only what is no Standard MIDI File at all is refused; the odd, corrupt
    // and silent-ending files of the collection all sound.
    const bool refused = file.filename() == "test-not-a-midi-file.mid" || file.filename() == "test-empty-file.mid";
    EXPECT_EQ(heard, !refused);
    ASSERT_EQ(reports.size(), refused ? 2u : 1u);
    if (refused) { EXPECT_TRUE(reports.front().starts_with(refusal)) << reports.front(); }
  }
}

}  // namespace
