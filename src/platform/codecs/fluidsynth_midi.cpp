// The MIDI adapter: Standard MIDI Files rendered by FluidSynth with a General
// MIDI SoundFont. The player is timed by the rendered samples, not by a
// timer thread, so a sequence advances exactly as fast as it is heard (and a
// headless run stays on its virtual clock).
#include <fluidsynth.h>

#include <cstdio>
#include <cstring>

#include "platform/codecs/audio_codecs.h"

namespace platform::codecs {

struct MidiSynthesizer::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int sampleRate = 0;
  std::string soundFontPath;
  bool soundFontLoaded = false;

  ~Synth() {
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
};

namespace {

// FluidSynth's gain for the General MIDI set: loud enough beside the effects,
// with headroom for many voices.
constexpr double kSynthGain = 0.4;

class FluidSequence : public MidiSequence {
 public:
  FluidSequence(fluid_synth_t* synth, fluid_player_t* player, int channels)
      : synth_(synth), player_(player), channels_(channels) {}
  ~FluidSequence() override {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    // Notes still sounding end with the sequence.
    fluid_synth_system_reset(synth_);
  }
  FluidSequence(const FluidSequence&) = delete;
  FluidSequence& operator=(const FluidSequence&) = delete;

  void render(std::span<std::int16_t> samples) override {
    if (channels_ != 2) {
      std::fill(samples.begin(), samples.end(), std::int16_t{0});
      return;
    }
    const int frames = static_cast<int>(samples.size() / 2);
    fluid_synth_write_s16(synth_, frames, samples.data(), 0, 2, samples.data(), 1, 2);
  }
  // Ends with its last event, as a sequencer device reports it: FluidSynth's
  // own end waits for every voice to die away, seconds later.
  bool finished() const override {
    return fluid_player_get_status(player_) == FLUID_PLAYER_DONE ||
           fluid_player_get_current_tick(player_) >= fluid_player_get_total_ticks(player_);
  }

 private:
  fluid_synth_t* synth_;
  fluid_player_t* player_;
  int channels_;
};

bool isStandardMidiFile(std::span<const std::uint8_t> file) {
  return file.size() >= 14 && std::memcmp(file.data(), "MThd", 4) == 0;
}

}  // namespace

MidiSynthesizer::MidiSynthesizer() = default;
MidiSynthesizer::~MidiSynthesizer() = default;

std::unique_ptr<MidiSequence> MidiSynthesizer::open(std::span<const std::uint8_t> file,
                                                    const std::string& soundFontPath, const AudioFormat& format,
                                                    std::string& error) {
  if (!isStandardMidiFile(file)) {
    error = "not a Standard MIDI File";
    return nullptr;
  }
  if (!synth_ || synth_->sampleRate != format.sampleRate) {
    // The library's own messages would repeat what the caller reports.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    synth_ = std::make_unique<Synth>();
    synth_->sampleRate = format.sampleRate;
    synth_->settings = new_fluid_settings();
    if (synth_->settings == nullptr) {
      synth_.reset();
      error = "the synthesiser cannot be made";
      return nullptr;
    }
    fluid_settings_setnum(synth_->settings, "synth.sample-rate", format.sampleRate);
    fluid_settings_setnum(synth_->settings, "synth.gain", kSynthGain);
    fluid_settings_setstr(synth_->settings, "player.timing-source", "sample");
    synth_->synth = new_fluid_synth(synth_->settings);
    if (synth_->synth == nullptr) {
      synth_.reset();
      error = "the synthesiser cannot be made";
      return nullptr;
    }
  }
  if (synth_->soundFontPath != soundFontPath) {
    synth_->soundFontPath = soundFontPath;
    synth_->soundFontLoaded = fluid_synth_sfload(synth_->synth, soundFontPath.c_str(), 1) != FLUID_FAILED;
    if (!synth_->soundFontLoaded)
      std::fprintf(stderr, "monogatari: no SoundFont at %s; MIDI music stays silent\n", soundFontPath.c_str());
  }
  fluid_player_t* player = new_fluid_player(synth_->synth);
  if (player == nullptr || fluid_player_add_mem(player, file.data(), file.size()) != FLUID_OK ||
      fluid_player_play(player) != FLUID_OK) {
    if (player != nullptr) delete_fluid_player(player);
    error = "the MIDI file cannot be played";
    return nullptr;
  }
  return std::make_unique<FluidSequence>(synth_->synth, player, format.channels);
}

}  // namespace platform::codecs
