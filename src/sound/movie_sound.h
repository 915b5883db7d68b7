// The sound track of a playing movie as a sound on the mixer: the movie's
// decoder delivers it in the mix format, and the mixer takes it as it plays.
#pragma once

#include <memory>
#include <utility>

#include "platform/movie_playback.h"
#include "sound/mixer.h"

namespace sound {

class MovieSoundSource final : public MixerSource {
 public:
  explicit MovieSoundSource(std::shared_ptr<platform::MoviePlayback> movie) : movie_(std::move(movie)) {}
  std::size_t render(std::span<std::int16_t> samples) override { return movie_->takeSound(samples); }
  bool ended() const override { return movie_->soundEnded(); }

 private:
  std::shared_ptr<platform::MoviePlayback> movie_;
};

}  // namespace sound
