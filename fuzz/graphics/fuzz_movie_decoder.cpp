// Any bytes as a movie file: refused, or played to an end on the virtual
// clock with every picture and all sound taken, never a fault or a hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ffmpeg/ffmpeg_movie.h"

namespace {

class FuzzedFile final : public platform::MovieFile {
 public:
  FuzzedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t size() const override { return size_; }
  std::optional<std::size_t> readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset >= size_) return 0;
    const std::size_t count = std::min<std::size_t>(buffer.size(), size_ - static_cast<std::size_t>(offset));
    std::memcpy(buffer.data(), data_ + offset, count);
    return count;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// A damaged file may claim pictures far apart, but never beyond this.
constexpr std::uint32_t kLongestPlay = 30 * 60 * 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MovieOpenFailure failure = platform::MovieOpenFailure::NoFailure;
  const platform::MoviePictureFormat format{160, 120, 2, 0xF800, 0x07E0, 0x001F};
  auto movie =
      platform::ffmpeg::openMovie(std::make_unique<FuzzedFile>(data, size), format, platform::AudioFormat{44100, 2},
                                  platform::ffmpeg::MovieClock::Virtual, failure);
  if (!movie) return 0;
  std::vector<std::uint8_t> pixels(160 * 120 * 2);
  std::vector<std::int16_t> sound(44100 * 2 / 25);
  std::uint32_t time = 0;
  for (; !(movie->endedAt(time) && movie->soundEnded()); time += 40) {
    if (time > kLongestPlay) __builtin_trap();
    movie->copyPictureAt(time, pixels.data(), 160 * 2);
    movie->takeSound(sound);
  }
  return 0;
}
