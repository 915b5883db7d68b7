// The state of movie playback: the player of the movie that plays and the
// flag that gives the tick to its pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/movie_playback.h"
#include "sound/mixer.h"

namespace graphics {

// The player of one movie, made by playMovie and dropped when it ends or
// fails to open.
struct MoviePlayer {
  // The decoder is set up.
  bool opened = false;
  // Started and not yet at its end.
  bool playing = false;
  // Shared with the mixer while the sound track plays.
  std::shared_ptr<platform::MoviePlayback> playback;
  // The sound track's channel on the mixer, if it sounds.
  sound::Mixer::ChannelId soundChannel = sound::Mixer::kNoChannel;
  // The platform's tick count at the start: movie times count from here.
  std::uint32_t startTick = 0;
};

struct MovieState {
  // The tick shows movie pictures and nothing else while this is on.
  bool moviePlaying = false;
  std::optional<MoviePlayer> player;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("moviePlaying", moviePlaying);
  }
};

}  // namespace graphics
