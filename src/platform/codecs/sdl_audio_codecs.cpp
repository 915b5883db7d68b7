// WAV loading and PCM conversion on SDL: SDL's WAV loader reads PCM of 8 to
// 32 bits and float, Microsoft and IMA ADPCM, A-law and µ-law, extensible
// headers and odd-sized chunks; SDL_AudioStream resamples and converts, up
// to the last step, float to 16 bits, which is ours.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/codecs/audio_codecs.h"
#include "platform/codecs/float_samples.h"

namespace platform::codecs {
namespace {

// SDL's stream gives 16-bit samples itself only where it copies them as they
// are (16 bits in, same rate and channels); everything else it converts
// through 32-bit float, and there it gives floats, rounded here.
class SdlAudioConverter : public AudioConverter {
 public:
  SdlAudioConverter(SDL_AudioStream* stream, bool givesFloats) : stream_(stream), givesFloats_(givesFloats) {}
  ~SdlAudioConverter() override { SDL_FreeAudioStream(stream_); }
  SdlAudioConverter(const SdlAudioConverter&) = delete;
  SdlAudioConverter& operator=(const SdlAudioConverter&) = delete;

  bool put(std::span<const std::uint8_t> pcm) override {
    return SDL_AudioStreamPut(stream_, pcm.data(), static_cast<int>(pcm.size())) == 0;
  }
  std::size_t get(std::span<std::int16_t> samples) override {
    if (!givesFloats_)
      return samplesIn(SDL_AudioStreamGet(stream_, samples.data(), static_cast<int>(samples.size_bytes())),
                       sizeof(std::int16_t));
    // Never more floats held than one call asks for.
    floats_.resize(std::min(samples.size(), available()));
    const std::size_t got = samplesIn(
        SDL_AudioStreamGet(stream_, floats_.data(), static_cast<int>(floats_.size() * sizeof(float))), sizeof(float));
    std::transform(floats_.begin(), floats_.begin() + static_cast<std::ptrdiff_t>(got), samples.begin(),
                   floatSampleToS16);
    return got;
  }
  std::size_t available() const override {
    return samplesIn(SDL_AudioStreamAvailable(stream_), givesFloats_ ? sizeof(float) : sizeof(std::int16_t));
  }
  void clear() override { SDL_AudioStreamClear(stream_); }

 private:
  static std::size_t samplesIn(int bytes, std::size_t sampleBytes) {
    return bytes > 0 ? static_cast<std::size_t>(bytes) / sampleBytes : 0;
  }

  SDL_AudioStream* stream_;
  bool givesFloats_;
  std::vector<float> floats_;
};

std::optional<SDL_AudioFormat> sdlFormat(const PcmLayout& layout) {
  if (layout.floatingPoint)
    return layout.bitsPerSample == 32 ? std::optional<SDL_AudioFormat>(AUDIO_F32LSB) : std::nullopt;
  switch (layout.bitsPerSample) {
    case 8: return AUDIO_U8;
    case 16: return AUDIO_S16LSB;
    case 32: return AUDIO_S32LSB;
    default: return std::nullopt;
  }
}

std::optional<PcmLayout> layoutOf(const SDL_AudioSpec& wavFormat) {
  const bool floatingPoint = SDL_AUDIO_ISFLOAT(wavFormat.format);
  const int bits = SDL_AUDIO_BITSIZE(wavFormat.format);
  const PcmLayout layout{wavFormat.freq, wavFormat.channels, bits, floatingPoint};
  // The loader gives little-endian samples, unsigned only at 8 bits.
  if (!sdlFormat(layout) || *sdlFormat(layout) != wavFormat.format || wavFormat.channels < 1 || wavFormat.freq <= 0)
    return std::nullopt;
  return layout;
}

}  // namespace

std::optional<PcmData> loadWav(std::span<const std::uint8_t> file, std::string& error) {
  SDL_RWops* input = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_AudioSpec wavFormat{};
  Uint8* pcm = nullptr;
  Uint32 pcmBytes = 0;
  if (input == nullptr || SDL_LoadWAV_RW(input, 1, &wavFormat, &pcm, &pcmBytes) == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  const std::shared_ptr<const void> owner(
      pcm, [](const void* loaded) { SDL_FreeWAV(static_cast<Uint8*>(const_cast<void*>(loaded))); });
  const std::optional<PcmLayout> layout = layoutOf(wavFormat);
  if (!layout) {
    error = "the loader gave samples of an unknown kind";
    return std::nullopt;
  }
  // Whole frames only: a file cut short may end inside one.
  const std::size_t frameBytes = static_cast<std::size_t>(layout->bytesPerFrame());
  return PcmData{*layout, owner, std::span<const std::uint8_t>(pcm, pcmBytes / frameBytes * frameBytes)};
}

std::unique_ptr<AudioConverter> makeAudioConverter(const PcmLayout& from, const AudioFormat& to) {
  const std::optional<SDL_AudioFormat> fromFormat = sdlFormat(from);
  if (!fromFormat || from.channels < 1 || from.channels > 255) return nullptr;
  const bool copiedAsTheyAre =
      *fromFormat == AUDIO_S16SYS && from.channels == to.channels && from.sampleRate == to.sampleRate;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(*fromFormat, static_cast<Uint8>(from.channels), from.sampleRate,
                         copiedAsTheyAre ? AUDIO_S16SYS : AUDIO_F32SYS, static_cast<Uint8>(to.channels), to.sampleRate);
  if (stream == nullptr) return nullptr;
  return std::make_unique<SdlAudioConverter>(stream, !copiedAsTheyAre);
}

}  // namespace platform::codecs
