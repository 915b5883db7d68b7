// The channel report.
#include "commands/sound/sound_report.h"

#include "commands/engine.h"
#include "sound/sound_devices.h"

namespace sound {
namespace {

// Builds the channel report from two sources: the status of the media devices, looked up by alias,
// and the scenario's flags in engine.sound. An alias that is not listed gives an empty status, so
// callers can read the fields without a check and see the case by the empty alias. The comparison
// is exact, so the case of the alias matters.
MediaDeviceStatus device(const Engine& engine, const char* alias) {
  for (MediaDeviceStatus& status : engine.soundDevices->media.devices())
    if (status.alias == alias) return status;
  return {};
}

}  // namespace

bool midiPlaying(const Engine& engine) { return device(engine, "music").playing; }

bool mp3Playing(const Engine& engine) {
  // Covers both playback modes; for the internal player each state other than Stopped counts as
  // playing.
  return engine.soundDevices->mp3Player.state() != PlayerState::Stopped || device(engine, "mp3").playing;
}

std::vector<ChannelReport> reportChannels(const Engine& engine) {
  const SoundState& state = engine.sound;
  const SoundDevices& devices = *engine.soundDevices;
  const SimpleSoundPlayer& simple = devices.simple;
  const MediaDeviceStatus effect = device(engine, "wsnd");
  const MediaDeviceStatus cd = device(engine, "cdaudio");
  MediaDeviceStatus midi = device(engine, "music");
  // The device was opened on the work copy, so the name the script gave is shown in its place.
  if (!midi.alias.empty()) midi.file = devices.midiName;
  MediaDeviceStatus mp3 = device(engine, "mp3");
  if (!mp3.alias.empty()) mp3.file = devices.mp3Name;
  // The internal player is not looked up as a media device, so its state and position come from
  // the player and the PCM output.
  if (engine.sound.mp3InternalPlaying) {
    mp3.file = devices.mp3Name;
    mp3.playing = devices.mp3Player.state() != PlayerState::Stopped;
    mp3.positionMilliseconds = devices.pcmOutput.playedMilliseconds();
  }
  return {
      {"effect", effect.file, effect.playing, false, effect.positionMilliseconds},
      {"loopSound", std::string(state.loopSoundPath.view()), simple.playing(), state.loopSoundOn,
       simple.playedMilliseconds()},
      {"cd", state.cdTrack > 0 ? std::to_string(state.cdTrack) : std::string(), cd.playing, state.cdLoop,
       cd.positionMilliseconds},
      {"midi", midi.file, midi.playing, state.midiLoop, midi.positionMilliseconds},
      {"mp3", mp3.file, mp3.playing, state.mp3Loop, mp3.positionMilliseconds},
  };
}

}  // namespace sound
