// The decoders the engine's sound and movies go through: WAV and Ogg Vorbis
// files, sample conversion, MIDI and movies. They need no device, so they are
// an interface of their own that the engine is given beside the Platform; the
// one implementation is platform/codecs (SDL's audio functions, libvorbisfile,
// FluidSynth, FFmpeg).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio_format.h"
#include "platform/movie_playback.h"

namespace platform {

// Interleaved PCM as a decoder or a file gives it: 8-bit unsigned, 16-bit or
// 32-bit signed little-endian samples, or 32-bit floats.
struct PcmLayout {
  int sampleRate = 44100;
  int channels = 2;
  int bitsPerSample = 16;
  bool floatingPoint = false;
  int bytesPerFrame() const { return channels * bitsPerSample / 8; }
};

// PCM held in memory as a loader gave it, shared so that playing it again
// costs no loading.
struct PcmData {
  PcmLayout layout;
  std::shared_ptr<const void> owner;  // keeps `bytes` alive
  std::span<const std::uint8_t> bytes;
};

// A compressed sound decoded piece by piece, so that only a window of it is
// ever held in PCM. Not tied to a thread; one user at a time.
class PcmDecoder {
 public:
  virtual ~PcmDecoder() = default;
  virtual const PcmLayout& layout() const = 0;
  // Decodes the next whole frames into `out`; returns the bytes written,
  // 0 at the end of the sound (or where the data cannot be decoded further).
  virtual std::size_t decode(std::span<std::uint8_t> out) = 0;
};

// Converts a stream of PCM of one layout to an AudioFormat (rate, channels,
// sample type) as it arrives. A resampling converter holds back the last few
// milliseconds of its input until more follows; the caller feeds silence
// after the end of a sound to get all of it out. Not tied to a thread; one
// user at a time.
class AudioConverter {
 public:
  virtual ~AudioConverter() = default;
  virtual bool put(std::span<const std::uint8_t> pcm) = 0;
  // Takes up to `samples.size()` converted samples; returns how many.
  virtual std::size_t get(std::span<std::int16_t> samples) = 0;
  virtual std::size_t available() const = 0;
  virtual void clear() = 0;
};

// A MIDI file being played by the synthesiser. Made and dropped on the main
// thread; rendered on the audio device's thread.
class MidiSequence {
 public:
  virtual ~MidiSequence() = default;
  // Renders the next samples (the format given at opening); the sequence
  // advances with what is rendered.
  virtual void render(std::span<std::int16_t> samples) = 0;
  // Every event has been played (the last notes are not waited for).
  virtual bool finished() const = 0;
};

class Codecs {
 public:
  virtual ~Codecs() = default;

  // The PCM of a WAV file (any of the codecs games of that era used), in
  // the layout the loader gives, unconverted; nothing, with a reason in
  // `error`, when it cannot be read.
  virtual std::optional<PcmData> loadWav(std::span<const std::uint8_t> file, std::string& error) = 0;
  // An Ogg Vorbis file (CD tracks ripped to .ogg) to decode as it plays; it
  // reads `file`, which must outlive it. Nothing, with a reason in `error`,
  // when the bytes are no Ogg Vorbis stream.
  virtual std::unique_ptr<PcmDecoder> openOggVorbis(std::span<const std::uint8_t> file, std::string& error) = 0;
  // Nothing for a layout the converter cannot take.
  virtual std::unique_ptr<AudioConverter> makeAudioConverter(const PcmLayout& from, const AudioFormat& to) = 0;
  // A Standard MIDI File ready to render with the General MIDI SoundFont at
  // `soundFontPath`. Without a usable SoundFont it renders silence (said once
  // on standard error); nothing, with a reason in `error`, when the bytes are
  // no MIDI file.
  virtual std::unique_ptr<MidiSequence> openMidi(std::span<const std::uint8_t> file, const std::string& soundFontPath,
                                                 const AudioFormat& format, std::string& error) = 0;

  // Starts decoding the movie `file` (see MoviePlayback), paced by the
  // clock these codecs were made for (the device's: real or virtual).
  // Without `soundFormat` its sound track is left alone. Nothing, with the
  // reason in `failure`, when it cannot be played.
  virtual std::unique_ptr<MoviePlayback> openMovie(std::unique_ptr<MovieFile> file,
                                                   const MoviePictureFormat& pictureFormat,
                                                   const std::optional<AudioFormat>& soundFormat,
                                                   MovieOpenFailure& failure) = 0;
};

}  // namespace platform
