// Real WAV and MIDI files made by others: each either sounds (its samples
// reach the capture) or is refused with the message, and none crashes or
// hangs the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine.h"
#include "sound/sound_fixtures.h"
#include "support/game_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameRun;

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

TEST(SoundVectors, EveryWavSoundsOrStaysSilent) {
  const std::vector<fs::path> files = filesIn(fs::path(MONOGATARI_VECTORS_DIR) / "wav", ".wav");
  if (files.empty()) GTEST_SKIP() << "no test vectors at " << MONOGATARI_VECTORS_DIR;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::string> reports;
    const bool heard = sounds(file, "＃音", reports);
    // A file the device cannot read is silence, as on the platform.
    EXPECT_EQ(reports.back(), "after");
    // Every codec of the era sounds, a file cut short plays what it holds;
    // only a file with no sound in it stays silent.
    const std::string name = file.filename().string();
    const bool soundless = name == "empty.wav" || name == "not_riff.wav";
    EXPECT_EQ(heard, !soundless);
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
