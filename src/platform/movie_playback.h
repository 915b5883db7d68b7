// A movie file being decoded for the game: its pictures converted to the
// display's pixel layout and stretched to the whole frame, its sound
// converted for the sound output. Decoding runs on a thread of its own a few
// pictures ahead of the player, so memory stays the same over a movie of any
// length. Part of platform/codecs.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The pixel layout of the pictures (one of the display's: 16-bit 5-6-5 or
// 5-5-5 words, 24-bit channel bytes in mask order) and their size.
struct MoviePictureFormat {
  int width = 640;
  int height = 480;
  int bytesPerPixel = 2;
  std::uint32_t redMask = 0xF800;
  std::uint32_t greenMask = 0x07E0;
  std::uint32_t blueMask = 0x001F;
};

enum class MovieOpenFailure {
  NoFailure,
  // Not a file the decoder can read.
  CannotOpen,
  // A file without a picture stream the decoder can show.
  NoVideoStream,
};

// Times are milliseconds since the start of the movie, on the clock of the
// platform that opened it. Pictures and playback state are for the main
// thread; the sound may be taken on another (the audio device's).
class MoviePlayback {
 public:
  virtual ~MoviePlayback() = default;

  // Copies the picture that is due at `time` into `pixels` (rows of `pitch`
  // bytes, the size and layout of the opened format) when it is not the one
  // copied last; false when nothing new is due. On a virtual clock the call
  // waits until the decoder has reached `time`, so that what is shown does
  // not depend on how fast its thread ran.
  virtual bool copyPictureAt(std::uint32_t time, std::uint8_t* pixels, int pitch) = 0;
  // When the next picture, or the end, falls due; nothing while the decoder
  // has not got that far.
  virtual std::optional<std::uint32_t> nextDueTime() const = 0;
  // Every picture has been shown for its time and the whole sound track has
  // had its time (a damaged file ends where its decoding failed).
  virtual bool endedAt(std::uint32_t time) const = 0;

  // The movie has a sound track, converted as asked at opening.
  virtual bool hasSound() const = 0;
  // Takes up to `samples.size()` samples of sound (whole frames); returns how
  // many. On a virtual clock it waits for the decoder like copyPictureAt.
  virtual std::size_t takeSound(std::span<std::int16_t> samples) = 0;
  // The decoder has delivered all the sound there is and it has been taken.
  virtual bool soundEnded() const = 0;
};

// The movie file as the decoder reads it: in pieces, on the decoder's
// thread, as the movie plays.
class MovieFile {
 public:
  virtual ~MovieFile() = default;
  virtual std::uint64_t size() const = 0;
  // Up to buffer.size() bytes from `offset`: how many (0 at the end), or
  // nothing when the read fails.
  virtual std::optional<std::size_t> readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) = 0;
};

}  // namespace platform
