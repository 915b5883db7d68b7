// How long what is heard lasts: a sound at any rate and depth sounds exactly
// as long as the file, whether an effect, a CD track or the looping sound;
// MP3 music at reduced rates plays to its last frame through the internal
// player, the media command and as a CD track; each pass of a loop is as
// long as the file; and a long file at a low rate plays with no more held
// than its own samples and a pull's worth of the mix.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/engine.h"
#include "platform/codecs/library_codecs.h"
#include "platform/headless/headless_platform.h"
#include "sound/mixer_sources.h"
#include "sound/sound_fixtures.h"
#include "support/game_run.h"

namespace {

using testing_support::GameRun;
using testing_support::Heard;
using testing_support::heardFrom;

enum class PlayedAs { Effect, CdTrack };

struct ToneCase {
  int sampleRate;
  int bitsPerSample;
  PlayedAs playedAs;
};

TEST(SoundLength, ATonePlaysItsWholeLengthAtEveryRateAndDepth) {
  constexpr int kAmplitude = 8000;
  const ToneCase cases[] = {
      {8000, 8, PlayedAs::Effect},    {8000, 16, PlayedAs::Effect},  {11025, 8, PlayedAs::Effect},
      {11025, 16, PlayedAs::Effect},  {16000, 8, PlayedAs::Effect},  {16000, 16, PlayedAs::Effect},
      {22050, 8, PlayedAs::Effect},   {22050, 16, PlayedAs::Effect}, {32000, 8, PlayedAs::Effect},
      {32000, 16, PlayedAs::Effect},  {48000, 8, PlayedAs::Effect},  {48000, 16, PlayedAs::Effect},
      {11025, 16, PlayedAs::CdTrack}, {22050, 8, PlayedAs::CdTrack}, {48000, 16, PlayedAs::CdTrack},
  };
  for (const ToneCase& tone : cases) {
    const bool effect = tone.playedAs == PlayedAs::Effect;
    SCOPED_TRACE(std::to_string(tone.sampleRate) + " Hz, " + std::to_string(tone.bitsPerSample) + " bits, " +
                 (effect ? "effect" : "CD track"));
    GameRun game;
    game.folder().writeBytes(effect ? "se.wav" : "track01.wav",
                             testing_support::toneWav({.milliseconds = 120,
                                                       .sampleRate = tone.sampleRate,
                                                       .amplitude = kAmplitude,
                                                       .frequency = 200,
                                                       .bitsPerSample = tone.bitsPerSample}));
    if (effect)
      game.play({"＃音", "se.wav", "＃時間待ち", "400"});
    else
      game.play({"＃ＣＤ", "1", "＃時間待ち", "400"});
    ASSERT_TRUE(game.errors().empty());
    const std::uint32_t start = game.platform().clock();
    game.session().wait(300);
    const Heard heard = heardFrom(game.platform().audioCapture(), start, kAmplitude / 2);
    EXPECT_NEAR(heard.milliseconds, 120.0, 1.0);
    // The square wave's level, with the ringing of its edges at low rates.
    EXPECT_GT(heard.peak, kAmplitude * 95 / 100);
    EXPECT_LT(heard.peak, kAmplitude * 125 / 100);
  }
}

TEST(SoundLength, TheLoopingSoundAtALowRateLoopsWithoutGaps) {
  GameRun game;
  game.folder().writeBytes(
      "loop.wav",
      testing_support::toneWav(
          {.milliseconds = 50, .sampleRate = 11025, .amplitude = 6000, .frequency = 100, .bitsPerSample = 8}));
  game.play({"＃音ループ", "loop.wav", "＃時間待ち", "2000"});
  ASSERT_TRUE(game.errors().empty());
  const std::uint32_t start = game.platform().clock();
  game.session().wait(1000);
  // A 100 Hz square wave changes sign every 5 ms: a gap of a lost tail at any
  // of the twenty joins would split the sound.
  const std::vector<platform::SoundedSpan> spans = game.platform().audioCapture().soundedSpans(1);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_LE(spans[0].fromMillisecond, start + 1);
  EXPECT_GE(spans[0].toMillisecond, start + 999);
}

enum class Mp3Player { StreamPlayer, MediaCommand, CdTrack };

// What is heard, above the coding noise that precedes and follows the sound,
// of `music` played by `player` for `listen` milliseconds.
Heard heardOfMp3(const std::string& music, Mp3Player player, std::uint32_t listen) {
  GameRun game;
  const bool cd = player == Mp3Player::CdTrack;
  game.folder().writeBytes(cd ? "track01.mp3" : "bgm.mp3", music);
  if (cd)
    game.startPlain({"＃ＣＤ", "1", "＃時間待ち", "4000"});
  else
    game.startPlain({"＃ＭＰ３", "bgm.mp3", "＃時間待ち", "4000"});
  game.engine().sound.mp3NormalPlayback = player == Mp3Player::StreamPlayer;
  game.session().run();
  EXPECT_TRUE(game.errors().empty());
  const std::uint32_t start = game.platform().clock();
  game.session().wait(listen);
  return heardFrom(game.platform().audioCapture(), start, 1000);
}

TEST(SoundLength, Mp3MusicAtReducedRatesPlaysToItsLastFrame) {
  for (const int rate : {16000, 22050, 24000}) {
    const std::optional<std::string> music = testing_support::reducedRateMusicMp3(rate);
    if (!music) GTEST_SKIP() << "no lame to encode the test music";
    for (const Mp3Player player : {Mp3Player::StreamPlayer, Mp3Player::MediaCommand, Mp3Player::CdTrack}) {
      SCOPED_TRACE(std::to_string(rate) + " Hz, player " + std::to_string(static_cast<int>(player)));
      const Heard heard = heardOfMp3(*music, player, 3000);
      EXPECT_NEAR(heard.milliseconds, 2000.0, 2.0);
      EXPECT_GT(heard.peak, 8000);
    }
  }
}

// Damage in the middle of an MP3 file (here 4000 bytes of junk cut into a
// frame) loses that frame; the sound goes on at the next one.
TEST(SoundLength, Mp3MusicPlaysOnPastJunkInTheMiddle) {
  const std::optional<std::string> music = testing_support::testMusicMp3();
  if (!music) GTEST_SKIP() << "no lame to encode the test music";
  const std::string damaged = music->substr(0, 5000) + std::string(4000, '\x55') + music->substr(5000);
  for (const Mp3Player player : {Mp3Player::MediaCommand, Mp3Player::CdTrack}) {
    SCOPED_TRACE(static_cast<int>(player));
    // 1.5 s of music, less the one frame (26 ms) the junk cut into.
    const Heard heard = heardOfMp3(damaged, player, 2500);
    EXPECT_NEAR(heard.milliseconds, 1500.0, 30.0);
    EXPECT_GT(heard.peak, 8000);
  }
}

TEST(SoundLength, AnOggVorbisCdTrackAtAReducedRatePlaysToItsEnd) {
  const std::optional<std::string> track = testing_support::reducedRateTrackOgg();
  if (!track) GTEST_SKIP() << "no ffmpeg to encode the track";
  GameRun game;
  game.folder().writeBytes("track01.ogg", *track);
  game.play({"＃ＣＤ", "1", "＃時間待ち", "2000"});
  ASSERT_TRUE(game.errors().empty());
  const std::uint32_t start = game.platform().clock();
  game.session().wait(1000);
  const Heard heard = heardFrom(game.platform().audioCapture(), start, 1000);
  EXPECT_NEAR(heard.milliseconds, 500.0, 2.0);
  EXPECT_GT(heard.peak, 8000);
}

// The samples of a WAV file made by the test, as the loader gives them.
std::optional<platform::PcmData> loadedWav(platform::Codecs& codecs, const std::string& file) {
  std::string reason;
  std::optional<platform::PcmData> pcm =
      codecs.loadWav(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), reason);
  if (!pcm) ADD_FAILURE() << reason;
  return pcm;
}

// A source of those samples alone, once or looped.
std::unique_ptr<sound::ConvertedSource> sourceOf(platform::Codecs& codecs, platform::PcmData pcm, bool loop) {
  std::vector<std::unique_ptr<sound::PcmReader>> readers;
  readers.push_back(std::make_unique<sound::MemoryPcmReader>(std::move(pcm)));
  return sound::ConvertedSource::make(codecs, std::move(readers), loop);
}

TEST(SoundLength, EachPassOfALoopIsAsLongAsTheFile) {
  // 50 ms at 8 kHz: 400 frames, 2205 frames of the mix. A click at the start
  // of each pass marks where it begins.
  std::string file = testing_support::toneWav(
      {.milliseconds = 50, .sampleRate = 8000, .amplitude = 0, .frequency = 200, .bitsPerSample = 16});
  file[file.size() - 800] = static_cast<char>(0x40);
  file[file.size() - 799] = static_cast<char>(0x1F);
  platform::LibraryCodecs codecs{platform::ffmpeg::MovieClock::Virtual};
  std::optional<platform::PcmData> pcm = loadedWav(codecs, file);
  ASSERT_TRUE(pcm);
  std::unique_ptr<sound::ConvertedSource> source = sourceOf(codecs, std::move(*pcm), true);
  ASSERT_TRUE(source);
  constexpr std::size_t kPassSamples = 2205 * 2;
  std::vector<std::int16_t> sound(4 * kPassSamples);
  // In pulls of a millisecond, as the headless output pulls.
  for (std::size_t at = 0; at < sound.size(); at += 88)
    ASSERT_EQ(source->render(std::span(sound).subspan(at, std::min<std::size_t>(88, sound.size() - at))),
              std::min<std::size_t>(88, sound.size() - at));
  EXPECT_FALSE(source->ended());
  EXPECT_GT(*std::max_element(sound.begin(), sound.begin() + 32), 7000);
  // Every pass is the first one again, sample for sample.
  for (std::size_t index = kPassSamples; index < sound.size(); ++index)
    ASSERT_EQ(sound[index], sound[index - kPassSamples]) << "sample " << index;
}

// Counts the bytes the sources put into their converters.
class ConversionCountingCodecs : public platform::LibraryCodecs {
 public:
  ConversionCountingCodecs() : LibraryCodecs(platform::ffmpeg::MovieClock::Virtual) {}
  std::unique_ptr<platform::AudioConverter> makeAudioConverter(const platform::PcmLayout& from,
                                                               const platform::AudioFormat& to) override {
    return std::make_unique<Counting>(LibraryCodecs::makeAudioConverter(from, to), bytesPut_);
  }
  std::size_t bytesPut() const { return bytesPut_; }

 private:
  class Counting : public platform::AudioConverter {
   public:
    Counting(std::unique_ptr<platform::AudioConverter> inner, std::size_t& bytes)
        : inner_(std::move(inner)), bytes_(bytes) {}
    bool put(std::span<const std::uint8_t> pcm) override {
      bytes_ += pcm.size();
      return inner_->put(pcm);
    }
    std::size_t get(std::span<std::int16_t> samples) override { return inner_->get(samples); }
    std::size_t available() const override { return inner_->available(); }
    void clear() override { inner_->clear(); }

   private:
    std::unique_ptr<platform::AudioConverter> inner_;
    std::size_t& bytes_;
  };
  std::size_t bytesPut_ = 0;
};

// A loop of a few frames costs what its output costs: its one converted pass
// is played again, where converting each pass anew (and feeding the
// resampler silence to drain it) would convert hundreds of frames for every
// few heard. A loop too long to keep converts each pass again.
TEST(SoundLength, AShortLoopIsConvertedOnceAndALongOneAtEveryPass) {
  // At most sixteen blocks of 256 frames of silence drain a pass.
  constexpr std::size_t kMostDrainBytes = 16 * 256 * 2;
  struct Case {
    int milliseconds;
    std::size_t leastBytesPut;
    std::size_t mostBytesPut;
  };
  // Heard for five seconds at 8 kHz, 16 bits: 1 ms is 8 frames (16 bytes),
  // converted once; 2 s is 32,000 bytes a pass, converted for two passes and
  // at least half of a third.
  const Case cases[] = {{1, 16, 16 + kMostDrainBytes}, {2000, 2 * 32000 + 16000, 3 * (32000 + kMostDrainBytes)}};
  for (const Case& loop : cases) {
    SCOPED_TRACE(loop.milliseconds);
    const std::string file = testing_support::toneWav(
        {.milliseconds = loop.milliseconds, .sampleRate = 8000, .amplitude = 6000, .frequency = 1000});
    ConversionCountingCodecs codecs;
    std::optional<platform::PcmData> pcm = loadedWav(codecs, file);
    ASSERT_TRUE(pcm);
    std::unique_ptr<sound::ConvertedSource> source = sourceOf(codecs, std::move(*pcm), true);
    ASSERT_TRUE(source);
    std::vector<std::int16_t> pull(2 * 44);
    int peak = 0;
    for (int millisecond = 0; millisecond < 5000; ++millisecond) {
      ASSERT_EQ(source->render(pull), pull.size());
      for (const std::int16_t sample : pull) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 3000);
    EXPECT_GE(codecs.bytesPut(), loop.leastBytesPut);
    EXPECT_LE(codecs.bytesPut(), loop.mostBytesPut);
  }
}

TEST(SoundLength, ALongFileAtALowRateHoldsNoMoreThanItsSamples) {
  // Forty minutes at 1000 Hz: 4.8 MB of 16-bit samples.
  const std::string file = testing_support::toneWav(
      {.milliseconds = 40 * 60 * 1000, .sampleRate = 1000, .amplitude = 7000, .frequency = 50});
  platform::LibraryCodecs codecs{platform::ffmpeg::MovieClock::Virtual};
  std::optional<platform::PcmData> pcm = loadedWav(codecs, file);
  ASSERT_TRUE(pcm);
  const std::size_t samplesBytes = pcm->bytes.size();
  EXPECT_EQ(samplesBytes, 40u * 60 * 1000 * 2);
  std::unique_ptr<sound::ConvertedSource> source = sourceOf(codecs, std::move(*pcm), false);
  ASSERT_TRUE(source);
  // Ten seconds in pulls of a millisecond, then in pulls of a second.
  std::vector<std::int16_t> pull(2 * 44);
  int peak = 0;
  std::size_t mostHeld = 0;
  for (int millisecond = 0; millisecond < 10000; ++millisecond) {
    ASSERT_EQ(source->render(pull), pull.size());
    for (const std::int16_t sample : pull) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    mostHeld = std::max(mostHeld, source->heldBytes());
  }
  pull.resize(2 * 44100);
  for (int second = 0; second < 5; ++second) {
    ASSERT_EQ(source->render(pull), pull.size());
    mostHeld = std::max(mostHeld, source->heldBytes());
  }
  EXPECT_FALSE(source->ended());
  EXPECT_GT(peak, 7000 * 95 / 100);
  // The samples, and at most a second of converted sound: the resampler
  // looks some 500 input frames ahead, half a second at 1000 Hz. (Converted
  // whole, the file would be 423 MB of the mix.)
  EXPECT_LE(mostHeld, samplesBytes + 44100 * 2 * 2);
}

TEST(SoundLength, ALongFileAtALowRatePlaysInAGame) {
  GameRun game;
  game.folder().writeBytes(
      "long.wav", testing_support::toneWav(
                      {.milliseconds = 60 * 60 * 1000, .sampleRate = 1000, .amplitude = 5000, .frequency = 50}));
  game.play({"＃音", "long.wav", "＃時間待ち", "3000", "after"});
  ASSERT_TRUE(game.errors().empty());
  const std::uint32_t start = game.platform().clock();
  game.session().wait(3100);
  EXPECT_EQ(game.reports(), std::vector<std::string>{"after"});
  EXPECT_TRUE(game.engine().sound.wavPlaying);
  const Heard heard = heardFrom(game.platform().audioCapture(), start, 2500);
  EXPECT_GT(heard.milliseconds, 2990.0);
  EXPECT_GT(heard.peak, 5000 * 95 / 100);
}

// The resampler gives out its output some 512 input frames at a time, so a
// file at a few hertz would have eight minutes of the mix converted in one
// pull; below the lowest rate a sound is refused, and at it a short sound
// plays its length holding at most a second of the mix.
TEST(SoundLength, ASoundBelowTheLowestRateIsRefused) {
  struct Case {
    int sampleRate;
    bool plays;
  };
  const Case cases[] = {{1, false}, {2, false}, {500, false}, {1000, true}, {5000, true}};
  for (const Case& rate : cases) {
    SCOPED_TRACE(rate.sampleRate);
    // Ten frames of a 16-bit mono tone.
    const std::string file = testing_support::toneWav(
        {.milliseconds = 10000 / rate.sampleRate, .sampleRate = rate.sampleRate, .amplitude = 6000, .frequency = 1});
    platform::LibraryCodecs codecs{platform::ffmpeg::MovieClock::Virtual};
    std::optional<platform::PcmData> pcm = loadedWav(codecs, file);
    ASSERT_TRUE(pcm);
    ASSERT_EQ(pcm->bytes.size(), 20u);
    std::unique_ptr<sound::ConvertedSource> source = sourceOf(codecs, std::move(*pcm), false);
    ASSERT_EQ(source != nullptr, rate.plays);
    if (!source) continue;
    std::vector<std::int16_t> pull(2 * 44);
    std::size_t samples = 0;
    std::size_t mostHeld = 0;
    for (int millisecond = 0; millisecond < 100 && !source->ended(); ++millisecond) {
      samples += source->render(pull);
      mostHeld = std::max(mostHeld, source->heldBytes());
    }
    EXPECT_TRUE(source->ended());
    EXPECT_EQ(samples, static_cast<std::size_t>((10 * 44100 + rate.sampleRate / 2) / rate.sampleRate) * 2);
    EXPECT_LE(mostHeld, 20u + 44100 * 2 * 2);
  }
}

TEST(SoundLength, AGameGoesOnPastASoundBelowTheLowestRate) {
  GameRun game;
  game.folder().writeBytes(
      "slow.wav",
      testing_support::toneWav({.milliseconds = 10000, .sampleRate = 1, .amplitude = 6000, .frequency = 1}));
  game.play({"＃音", "slow.wav", "＃時間待ち", "100", "after"});
  game.session().wait(200);
  EXPECT_EQ(game.reports(), std::vector<std::string>{"after"});
  EXPECT_FALSE(game.engine().sound.wavPlaying);
  const std::vector<platform::SoundedSpan> spans = game.platform().audioCapture().soundedSpans(1);
  EXPECT_TRUE(spans.empty());
}

}  // namespace
