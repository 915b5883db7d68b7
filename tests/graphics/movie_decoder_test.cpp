// The FFmpeg movie decoder on its own: the pixel layouts of the display, and
// decoding against the real clock, where nothing waits for the decoder.
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/pixel_format.h"
#include "platform/ffmpeg/ffmpeg_movie.h"

namespace {

const std::filesystem::path kFixtures = MOVIE_FIXTURES_DIR;

class MemoryMovie final : public platform::MovieFile {
 public:
  explicit MemoryMovie(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::uint64_t size() const override { return bytes_.size(); }
  std::optional<std::size_t> readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(buffer.size(), bytes_.size() - offset);
    std::memcpy(buffer.data(), bytes_.data() + offset, count);
    return count;
  }

 private:
  std::string bytes_;
};

platform::MoviePictureFormat pictureFormat(const graphics::PixelFormat& format, int width = 640, int height = 480) {
  return {width, height, format.bytesPerPixel, format.redMask, format.greenMask, format.blueMask};
}

graphics::Rgb pixelAt(const std::vector<std::uint8_t>& pixels, const graphics::PixelFormat& format, int x, int y,
                      int width = 640) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                         static_cast<std::size_t>(format.bytesPerPixel);
  std::uint32_t value = pixels[at] | std::uint32_t{pixels[at + 1]} << 8;
  if (format.bytesPerPixel == 3) value |= std::uint32_t{pixels[at + 2]} << 16;
  return graphics::unpackColour(format, value);
}

void expectNear(graphics::Rgb actual, graphics::Rgb wanted) {
  EXPECT_NEAR(actual.r, wanted.r, 12);
  EXPECT_NEAR(actual.g, wanted.g, 12);
  EXPECT_NEAR(actual.b, wanted.b, 12);
}

TEST(MovieDecoder, PicturesComeInEveryLayoutOfTheDisplay) {
  if (!std::filesystem::exists(kFixtures / "silent.mpg")) GTEST_SKIP() << "no test movies";
  for (const graphics::PixelFormat& format :
       {graphics::PixelFormat::rgb565(), graphics::PixelFormat::rgb555(), graphics::PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel * 8 + format.greenMask);
    platform::MovieOpenFailure failure = platform::MovieOpenFailure::NoFailure;
    auto movie =
        platform::ffmpeg::openMovie(std::make_unique<MemoryMovie>(kFixtures / "silent.mpg"), pictureFormat(format),
                                    std::nullopt, platform::ffmpeg::MovieClock::Virtual, failure);
    ASSERT_TRUE(movie);
    EXPECT_FALSE(movie->hasSound());
    std::vector<std::uint8_t> pixels(640 * 480 * static_cast<std::size_t>(format.bytesPerPixel));
    ASSERT_TRUE(movie->copyPictureAt(0, pixels.data(), 640 * format.bytesPerPixel));
    // The first picture is already on screen.
    EXPECT_FALSE(movie->copyPictureAt(0, pixels.data(), 640 * format.bytesPerPixel));
    // Yellow at the top left, blue at the top right, green at the bottom right.
    expectNear(pixelAt(pixels, format, 200, 50), {0xE0, 0xC0, 0x20});
    expectNear(pixelAt(pixels, format, 500, 100), {0x30, 0x50, 0xA0});
    expectNear(pixelAt(pixels, format, 500, 400), {0x20, 0xA0, 0x40});
    // The moving square, stretched from 32 to 64 pixels.
    expectNear(pixelAt(pixels, format, 30, 150), {0xFF, 0xFF, 0xFF});
  }
}

// The test movie is 320x240: into a picture of that size swscale only
// converts its colours, by another path than the stretching one.
TEST(MovieDecoder, APictureOfTheMoviesOwnSizeHasItsColoursInEveryLayout) {
  if (!std::filesystem::exists(kFixtures / "silent.mpg")) GTEST_SKIP() << "no test movies";
  for (const graphics::PixelFormat& format :
       {graphics::PixelFormat::rgb565(), graphics::PixelFormat::rgb555(), graphics::PixelFormat::rgb888()}) {
    SCOPED_TRACE(format.bytesPerPixel * 8 + format.greenMask);
    platform::MovieOpenFailure failure = platform::MovieOpenFailure::NoFailure;
    auto movie = platform::ffmpeg::openMovie(std::make_unique<MemoryMovie>(kFixtures / "silent.mpg"),
                                             pictureFormat(format, 320, 240), std::nullopt,
                                             platform::ffmpeg::MovieClock::Virtual, failure);
    ASSERT_TRUE(movie);
    std::vector<std::uint8_t> pixels(320 * 240 * static_cast<std::size_t>(format.bytesPerPixel));
    ASSERT_TRUE(movie->copyPictureAt(0, pixels.data(), 320 * format.bytesPerPixel));
    expectNear(pixelAt(pixels, format, 100, 25, 320), {0xE0, 0xC0, 0x20});
    expectNear(pixelAt(pixels, format, 250, 50, 320), {0x30, 0x50, 0xA0});
    expectNear(pixelAt(pixels, format, 250, 200, 320), {0x20, 0xA0, 0x40});
    // The moving square, 32 pixels wide from the left edge.
    expectNear(pixelAt(pixels, format, 15, 75, 320), {0xFF, 0xFF, 0xFF});
    expectNear(pixelAt(pixels, format, 40, 75, 320), {0xE0, 0xC0, 0x20});
  }
}

TEST(MovieDecoder, OnTheRealClockNothingWaitsAndLatePicturesAreSkipped) {
  if (!std::filesystem::exists(kFixtures / "with_sound.mpg")) GTEST_SKIP() << "no test movies";
  const graphics::PixelFormat format = graphics::PixelFormat::rgb565();
  platform::MovieOpenFailure failure = platform::MovieOpenFailure::NoFailure;
  auto movie =
      platform::ffmpeg::openMovie(std::make_unique<MemoryMovie>(kFixtures / "with_sound.mpg"), pictureFormat(format),
                                  platform::AudioFormat{44100, 2}, platform::ffmpeg::MovieClock::RealTime, failure);
  ASSERT_TRUE(movie);
  EXPECT_TRUE(movie->hasSound());
  std::vector<std::uint8_t> pixels(640 * 480 * 2);
  std::vector<std::int16_t> sound(4410 * 2);
  std::size_t soundTaken = 0;
  // Asked straight for the time of its last picture, the decoder shows what
  // it has; it gets there without pictures being taken on the way.
  int copied = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(movie->endedAt(2000) && movie->soundEnded()) && std::chrono::steady_clock::now() < deadline) {
    if (movie->copyPictureAt(960, pixels.data(), 640 * 2)) ++copied;
    soundTaken += movie->takeSound(sound);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(movie->endedAt(2000));
  EXPECT_FALSE(movie->endedAt(900));
  EXPECT_GE(copied, 1);
  EXPECT_LT(copied, 25);
  // About a second of stereo sound.
  EXPECT_GT(soundTaken, 44100u * 2 * 9 / 10);
  EXPECT_TRUE(movie->soundEnded());
  // The square of the last picture stands 16 * 9 pixels in, stretched.
  expectNear(pixelAt(pixels, format, 2 * 144 + 30, 150), {0xFF, 0xFF, 0xFF});
}

// Plays `movie` through on its virtual clock, taking its pictures and sound
// every 10 ms as a player would; the stereo sound it gave, and in `end` the
// time at which it had ended.
std::vector<std::int16_t> playThrough(platform::MoviePlayback& movie, std::uint32_t& end) {
  std::vector<std::uint8_t> pixels(640 * 480 * 2);
  std::vector<std::int16_t> sound;
  std::vector<std::int16_t> piece(441 * 2);
  for (end = 0; !(movie.endedAt(end) && movie.soundEnded()) && end < 5000; end += 10) {
    movie.copyPictureAt(end, pixels.data(), 640 * 2);
    const std::size_t taken = movie.takeSound(piece);
    sound.insert(sound.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken));
  }
  return sound;
}

// A fixture movie on the virtual clock, in 5-6-5 pictures with 44.1 kHz
// stereo sound.
std::unique_ptr<platform::MoviePlayback> openWithSound(const char* name) {
  platform::MovieOpenFailure failure = platform::MovieOpenFailure::NoFailure;
  return platform::ffmpeg::openMovie(std::make_unique<MemoryMovie>(kFixtures / name),
                                     pictureFormat(graphics::PixelFormat::rgb565()), platform::AudioFormat{44100, 2},
                                     platform::ffmpeg::MovieClock::Virtual, failure);
}

// Root mean square of the left channel of stereo `sound` over `count` frames
// from `first`.
double leftLevel(const std::vector<std::int16_t>& sound, std::size_t first, std::size_t count) {
  double sum = 0;
  for (std::size_t frame = first; frame < first + count && frame * 2 < sound.size(); ++frame)
    sum += static_cast<double>(sound[frame * 2]) * sound[frame * 2];
  return std::sqrt(sum / static_cast<double>(count));
}

// The containers and codecs of the era's movies open, picture and sound:
// MPEG-1 with MP2 in a program stream, with PCM in AVI, MPEG-4 Visual with
// AAC in QuickTime; each gives its colours and a second of its tone.
TEST(MovieDecoder, EachKindOfMovieFileGivesItsPicturesAndSound) {
  for (const char* name : {"with_sound.mpg", "pcm_22050.avi", "with_sound.mov"}) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(kFixtures / name)) GTEST_SKIP() << "no test movies";
    const graphics::PixelFormat format = graphics::PixelFormat::rgb565();
    const std::unique_ptr<platform::MoviePlayback> movie = openWithSound(name);
    ASSERT_TRUE(movie);
    ASSERT_TRUE(movie->hasSound());
    std::vector<std::uint8_t> pixels(640 * 480 * 2);
    ASSERT_TRUE(movie->copyPictureAt(0, pixels.data(), 640 * 2));
    expectNear(pixelAt(pixels, format, 200, 50), {0xE0, 0xC0, 0x20});
    expectNear(pixelAt(pixels, format, 500, 400), {0x20, 0xA0, 0x40});
    std::uint32_t end = 0;
    const std::vector<std::int16_t> sound = playThrough(*movie, end);
    EXPECT_GE(end, 1000u);
    EXPECT_LE(end, 1100u);
    // A second, give or take the encoder's last frame of sound.
    EXPECT_NEAR(static_cast<double>(sound.size() / 2), 44100.0, 1152.0);
    EXPECT_GT(leftLevel(sound, 22050 - 2205, 2205), 1500.0);
  }
}

// Every sample of the sound track comes out, the resampler's tail included:
// a second of 22.05 kHz PCM tone becomes a second of 44.1 kHz stereo, at the
// tone's level to its last milliseconds.
TEST(MovieDecoder, TheWholeSoundTrackComesOutResampled) {
  if (!std::filesystem::exists(kFixtures / "pcm_22050.avi")) GTEST_SKIP() << "no test movies";
  const std::unique_ptr<platform::MoviePlayback> movie = openWithSound("pcm_22050.avi");
  ASSERT_TRUE(movie);
  std::uint32_t end = 0;
  const std::vector<std::int16_t> sound = playThrough(*movie, end);
  EXPECT_NEAR(static_cast<double>(sound.size() / 2), 44100.0, 1.0);
  const double middle = leftLevel(sound, 22050 - 2205, 2205);
  EXPECT_NEAR(leftLevel(sound, 44100 - 441, 441), middle, middle * 0.05);
}

// A sound track that turns from stereo to mono half-way is resampled anew
// from that frame on: both halves sound, the mono one alike on both sides,
// and nothing reads a channel that is gone (this crashed the resampler).
TEST(MovieDecoder, SoundThatChangesItsChannelsMidwayKeepsSounding) {
  if (!std::filesystem::exists(kFixtures / "mono_second_half.mpg")) GTEST_SKIP() << "no test movies";
  const std::unique_ptr<platform::MoviePlayback> movie = openWithSound("mono_second_half.mpg");
  ASSERT_TRUE(movie);
  std::uint32_t end = 0;
  const std::vector<std::int16_t> sound = playThrough(*movie, end);
  // Two halves of a second, each give or take the encoder's last frame.
  EXPECT_NEAR(static_cast<double>(sound.size() / 2), 44100.0, 2 * 1152.0);
  const double stereo = leftLevel(sound, 11025 - 2205, 2205);
  const double mono = leftLevel(sound, 33075 - 2205, 2205);
  EXPECT_GT(stereo, 1500.0);
  // The stereo half is the same tone on both sides, so the halves match.
  EXPECT_NEAR(mono / stereo, 1.0, 0.1);
  for (std::size_t frame = 33075 - 2205; frame < 33075; ++frame) ASSERT_EQ(sound[frame * 2], sound[frame * 2 + 1]);
}

}  // namespace
