// The sound codecs both backends share: WAV loading and PCM conversion
// through SDL's audio functions (which need no device), Ogg Vorbis through
// libvorbisfile, and MIDI through FluidSynth. Only LibraryCodecs includes this.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codecs.h"

namespace platform::codecs {

std::optional<PcmData> loadWav(std::span<const std::uint8_t> file, std::string& error);

std::unique_ptr<PcmDecoder> openOggVorbis(std::span<const std::uint8_t> file, std::string& error);

std::unique_ptr<AudioConverter> makeAudioConverter(const PcmLayout& from, const AudioFormat& to);

// One FluidSynth synthesiser for the run, made at the first MIDI file, with
// its SoundFont loaded once; each sequence is a player on it. One sequence
// plays at a time (the game has one MIDI channel).
class MidiSynthesizer {
 public:
  MidiSynthesizer();
  ~MidiSynthesizer();
  MidiSynthesizer(const MidiSynthesizer&) = delete;
  MidiSynthesizer& operator=(const MidiSynthesizer&) = delete;

  std::unique_ptr<MidiSequence> open(std::span<const std::uint8_t> file, const std::string& soundFontPath,
                                     const AudioFormat& format, std::string& error);

 private:
  struct Synth;
  std::unique_ptr<Synth> synth_;
};

}  // namespace platform::codecs
