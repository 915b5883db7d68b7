// SDL2 backend, sound side. Implements: the beep (a short quiet tone on an
// audio device opened on first use) and the count of output devices.
#include <SDL.h>

#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace platform {

namespace {

constexpr int kBeepSampleRate = 22050;
constexpr int kBeepFrequency = 880;
constexpr int kBeepMilliseconds = 100;
// About a tenth of full scale: audible, not startling.
constexpr Sint16 kBeepAmplitude = 3000;

std::vector<Sint16> beepTone() {
  const int sampleCount = kBeepSampleRate * kBeepMilliseconds / 1000;
  std::vector<Sint16> samples(static_cast<std::size_t>(sampleCount));
  for (int index = 0; index < sampleCount; ++index) {
    // Counts half periods exactly, so the pitch stays 880 Hz although a half
    // period is not a whole number of samples.
    const int halfPeriods = index * 2 * kBeepFrequency / kBeepSampleRate;
    samples[static_cast<std::size_t>(index)] = halfPeriods % 2 == 0 ? kBeepAmplitude : -kBeepAmplitude;
  }
  return samples;
}

}  // namespace

bool SdlPlatform::openAudio() {
  if (audioStarted_) return true;
  if (audioFailed_) return false;
  // No audio system is no error: the game runs without sound.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    audioFailed_ = true;
    return false;
  }
  audioStarted_ = true;
  return true;
}

int SdlPlatform::waveOutputDeviceCount() {
  if (!openAudio()) return 0;
  const int count = SDL_GetNumAudioDevices(0);
  return count > 0 ? count : 0;
}

void SdlPlatform::beep() {
  if (beepDevice_ == 0) {
    if (beepFailed_ || !openAudio()) return;
    SDL_AudioSpec wanted{};
    wanted.freq = kBeepSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    // Without allowed changes SDL converts to the device's own format.
    beepDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (beepDevice_ == 0) {
      beepFailed_ = true;
      return;
    }
    SDL_PauseAudioDevice(beepDevice_, 0);
  }
  const std::vector<Sint16> tone = beepTone();
  const Uint32 toneBytes = static_cast<Uint32>(tone.size() * sizeof(Sint16));
  // Beeps in quick succession do not pile up into a long tone.
  if (SDL_GetQueuedAudioSize(beepDevice_) >= toneBytes) return;
  SDL_QueueAudio(beepDevice_, tone.data(), toneBytes);
}

}  // namespace platform
