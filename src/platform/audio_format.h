// The sound format the device plays and the decoders convert to.
#pragma once

namespace platform {

// The sound the audio output plays: signed 16-bit samples, channels
// interleaved (left first).
struct AudioFormat {
  int sampleRate = 44100;
  int channels = 2;
};

}  // namespace platform
