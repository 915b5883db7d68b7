// The command texts the sound subsystem sends to the media-command stand-in,
// built in one place.
#pragma once

#include <string>
#include <string_view>

namespace sound::media_text {

std::string openWave(std::string_view path);
std::string playCdTracks(int from, int to);
// "play cdaudio from N " (with the trailing blank) or without it.
std::string playCdFrom(int from, bool trailingBlank);
std::string openSequencer(std::string_view path);
std::string openMpegVideo(std::string_view path);

}  // namespace sound::media_text
