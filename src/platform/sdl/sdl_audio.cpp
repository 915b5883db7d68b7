// SDL2 backend, sound side. Implements: the beep (a short quiet tone on an
// audio device opened on first use), the count of output devices, and the
// audio output (an SDL audio device whose callback pulls from the engine).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace platform {

namespace {

constexpr int kBeepSampleRate = 22050;
constexpr int kBeepFrequency = 880;
constexpr int kBeepMilliseconds = 100;
// About a tenth of full scale: audible, not startling.
constexpr Sint16 kBeepAmplitude = 3000;
constexpr int kChannelsPerDevice = 2;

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

void SdlPlatform::pullAudio(void* userData, Uint8* stream, int length) {
  auto& self = *static_cast<SdlPlatform*>(userData);
  // Whole samples of the opened format: SDL converts behind this buffer.
  self.audioPull_(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream),
                                          static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

bool SdlPlatform::openAudioOutput(const AudioFormat& format, AudioPull pull) {
  if (audioOutputDevice_ != 0 || !openAudio()) return false;
  audioPull_ = std::move(pull);
  SDL_AudioSpec wanted{};
  wanted.freq = format.sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(format.channels);
  // About 23 ms at 44.1 kHz: short enough for effects to start on time.
  wanted.samples = 1024;
  wanted.callback = &SdlPlatform::pullAudio;
  wanted.userdata = this;
  audioOutputDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audioOutputDevice_ == 0) {
    std::fprintf(stderr, "monogatari: the sound device cannot be opened (%s); the game plays without sound\n",
                 SDL_GetError());
    audioPull_ = nullptr;
    return false;
  }
  return true;
}

void SdlPlatform::pauseAudioOutput() {
  if (audioOutputDevice_ != 0) SDL_PauseAudioDevice(audioOutputDevice_, 1);
}

void SdlPlatform::resumeAudioOutput() {
  if (audioOutputDevice_ != 0) SDL_PauseAudioDevice(audioOutputDevice_, 0);
}

void SdlPlatform::closeAudioOutput() {
  if (audioOutputDevice_ == 0) return;
  // Returns once the callback has run for the last time.
  SDL_CloseAudioDevice(audioOutputDevice_);
  audioOutputDevice_ = 0;
  audioPull_ = nullptr;
}

bool SdlPlatform::openAudio() {
  if (audioStarted_) return true;
  if (audioFailed_) return false;
  // No audio system is no error: the game runs without sound.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "monogatari: no sound device (%s); the game plays without sound\n", SDL_GetError());
    audioFailed_ = true;
    return false;
  }
  audioStarted_ = true;
  return true;
}

int SdlPlatform::waveOutputDeviceCount() {
  if (!openAudio()) return 0;
  // The engine mixes every sound onto one device, so effects and music
  // always sound together: one device serves as two of the original's
  // channels. Drivers that cannot list their devices (SDL's dummy driver,
  // some sound servers) still play on the default one.
  const int count = SDL_GetNumAudioDevices(0);
  return std::max(count, 1) * kChannelsPerDevice;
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
