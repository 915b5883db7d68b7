// The MIDI adapter: Standard MIDI Files rendered by FluidSynth with a General
// MIDI SoundFont. The player is timed by the rendered samples, not by a
// timer thread, so a sequence advances exactly as fast as it is heard (and a
// headless run stays on its virtual clock).
#include <fluidsynth.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/codecs/audio_codecs.h"
#include "platform/debug_log.h"

namespace platform::codecs {

struct MidiSynthesizer::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int sampleRate = 0;
  std::string soundFontPath;
  bool soundFontLoaded = false;
  // Every frame rendered on the synthesiser, to know how much of its last
  // internal block is still waiting to be handed out.
  std::uint64_t framesRendered = 0;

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
  // `framesRendered` counts every frame written on `synth`, by any sequence.
  FluidSequence(fluid_synth_t* synth, std::uint64_t& framesRendered, fluid_player_t* player, int channels)
      : synth_(synth), framesRendered_(framesRendered), player_(player), channels_(channels) {}
  ~FluidSequence() override {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    // Notes still sounding end with the sequence. The reset alone lets them
    // ring out into the next sequence, and so does a sounds off given before
    // it; given after it, the sounds off silences them.
    fluid_synth_system_reset(synth_);
    fluid_synth_all_sounds_off(synth_, -1);
    renderAwayLastSound();
  }
  FluidSequence(const FluidSequence&) = delete;
  FluidSequence& operator=(const FluidSequence&) = delete;

  void render(std::span<std::int16_t> samples) override {
    if (channels_ != 2) {
      std::fill(samples.begin(), samples.end(), std::int16_t{0});
      return;
    }
    writeFrames(samples);
  }
  // Ends with its last event, as a sequencer device reports it: FluidSynth's
  // own end waits for every voice to die away, seconds later. The player
  // reads its file at its first timer call, when the synthesiser begins a
  // new block; until then it has no ticks at all and has not ended.
  bool finished() const override {
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
    // FluidSynth walks every event of every track for the total: asked once
    // the file is read, not at every pull.
    if (totalTicks_ == 0) totalTicks_ = fluid_player_get_total_ticks(player_);
    return totalTicks_ > 0 && fluid_player_get_current_tick(player_) >= totalTicks_;
  }

 private:
  void writeFrames(std::span<std::int16_t> samples) {
    const int frames = static_cast<int>(samples.size() / 2);
    fluid_synth_write_s16(synth_, frames, samples.data(), 0, 2, samples.data(), 1, 2);
    framesRendered_ += static_cast<std::uint64_t>(frames);
  }

  // The synthesiser renders whole blocks and hands out the rest of the last
  // one at the next write, and the sounds off takes effect only in the
  // block after: both are still this sequence's sound. Rendered away here,
  // they leave the next sequence to begin in silence on a block of its own,
  // its first event on its first frame.
  void renderAwayLastSound() {
    if (channels_ != 2) return;
    const auto block = static_cast<std::uint64_t>(fluid_synth_get_internal_bufsize(synth_));
    const std::uint64_t frames = (block - framesRendered_ % block) % block + block;
    std::vector<std::int16_t> discarded(static_cast<std::size_t>(frames) * 2);
    writeFrames(discarded);
  }

  fluid_synth_t* synth_;
  std::uint64_t& framesRendered_;
  fluid_player_t* player_;
  int channels_;
  // Asked for on the device's thread only, like render.
  mutable int totalTicks_ = 0;
};

bool isStandardMidiFile(std::span<const std::uint8_t> file) {
  return file.size() >= 14 && std::memcmp(file.data(), "MThd", 4) == 0;
}

void logLibraryMessage(int, const char* message, void*) { debug_log::write("FluidSynth", message); }

// A FluidSynth built with OpenMP loads a SoundFont's samples on a pool of one
// thread per processor, and the pool's threads then spin for a while before
// they sleep: most of the processor time of bringing a game up headless.
// Held to the calling thread, the samples load as fast (they are read from
// one file) and no thread is started. OpenMP's runtime is looked up, not
// linked: it is there only when FluidSynth brought it.
void loadSoundFontOnThisThreadOnly() {
#if !defined(__EMSCRIPTEN__)
  using SetThreadCount = void (*)(int);
  static const auto setThreadCount =
      reinterpret_cast<SetThreadCount>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
  if (setThreadCount != nullptr) setThreadCount(1);
#endif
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
    // The library's own messages would repeat what the caller reports; the
    // debug log has them.
    const fluid_log_function_t log = debug_log::enabled() ? logLibraryMessage : nullptr;
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, log, nullptr);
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
    loadSoundFontOnThisThreadOnly();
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
  return std::make_unique<FluidSequence>(synth_->synth, synth_->framesRendered, player, format.channels);
}

}  // namespace platform::codecs
