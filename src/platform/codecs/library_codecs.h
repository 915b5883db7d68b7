// The codecs every backend is run with: WAV loading and conversion through
// SDL's audio functions (which need no device), Ogg Vorbis through
// libvorbisfile, MIDI through FluidSynth and movies through FFmpeg.
#pragma once

#include "platform/codecs.h"
#include "platform/codecs/audio_codecs.h"
#include "platform/ffmpeg/ffmpeg_movie.h"

namespace platform {

class LibraryCodecs : public Codecs {
 public:
  // Movies are paced by `movieClock`: the real one for a device that plays
  // in real time, the virtual one for the headless device.
  explicit LibraryCodecs(ffmpeg::MovieClock movieClock) : movieClock_(movieClock) {}

  std::optional<PcmData> loadWav(std::span<const std::uint8_t> file, std::string& error) override;
  std::unique_ptr<PcmDecoder> openOggVorbis(std::span<const std::uint8_t> file, std::string& error) override;
  std::unique_ptr<AudioConverter> makeAudioConverter(const PcmLayout& from, const AudioFormat& to) override;
  std::unique_ptr<MidiSequence> openMidi(std::span<const std::uint8_t> file, const std::string& soundFontPath,
                                         const AudioFormat& format, std::string& error) override;
  std::unique_ptr<MoviePlayback> openMovie(std::unique_ptr<MovieFile> file, const MoviePictureFormat& pictureFormat,
                                           const std::optional<AudioFormat>& soundFormat,
                                           MovieOpenFailure& failure) override;

 private:
  ffmpeg::MovieClock movieClock_;
  codecs::MidiSynthesizer midi_;
};

}  // namespace platform
