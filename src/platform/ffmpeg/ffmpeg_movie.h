// Movie decoding through FFmpeg, the movies of LibraryCodecs. Only the
// codecs (and the decoder's own tests) include this.
#pragma once

#include <memory>
#include <optional>

#include "platform/codecs.h"

namespace platform::ffmpeg {

enum class MovieClock { RealTime, Virtual };

// Opens the movie `file` and starts decoding it. Without
// `soundFormat` the sound track is left alone. Nothing, with the reason in
// `failure`, when the bytes are no movie or hold no picture stream.
std::unique_ptr<MoviePlayback> openMovie(std::unique_ptr<MovieFile> file, const MoviePictureFormat& pictureFormat,
                                         const std::optional<AudioFormat>& soundFormat, MovieClock clock,
                                         MovieOpenFailure& failure);

}  // namespace platform::ffmpeg
