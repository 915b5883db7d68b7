// Media command texts.
#include "sound/media_texts.h"

namespace sound::media_text {

// Builds each command as plain text for the media-command parser to split again. openWave leaves
// its path unquoted, so that path must hold no blank, while the two music openers quote theirs.
std::string openWave(std::string_view path) { return "open " + std::string(path) + " type waveaudio alias wsnd"; }

std::string playCdTracks(int from, int to) {
  return "play cdaudio from " + std::to_string(from) + " to " + std::to_string(to);
}

// parseMediaCommand skips blanks, so both forms give the same words.
std::string playCdFrom(int from, bool trailingBlank) {
  return "play cdaudio from " + std::to_string(from) + (trailingBlank ? " " : "");
}

std::string openSequencer(std::string_view path) {
  return "open \"" + std::string(path) + "\" type sequencer alias MUSIC";
}

std::string openMpegVideo(std::string_view path) {
  return "open \"" + std::string(path) + "\" type MPEGVideo alias MP3";
}

}  // namespace sound::media_text
