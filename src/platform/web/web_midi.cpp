// MIDI in the browser: FluidSynth is not built for the web, so no sequence
// is opened here and the game plays on without its MIDI music, with the
// reason reported as for any MIDI file that cannot be played.
#include "platform/codecs/audio_codecs.h"

namespace platform::codecs {

struct MidiSynthesizer::Synth {};

MidiSynthesizer::MidiSynthesizer() = default;
MidiSynthesizer::~MidiSynthesizer() = default;

std::unique_ptr<MidiSequence> MidiSynthesizer::open(std::span<const std::uint8_t>, const std::string&,
                                                    const AudioFormat&, std::string& error) {
  error = "no MIDI synthesiser in this web build";
  return nullptr;
}

}  // namespace platform::codecs
