// Polling and the stops of restart and exit.
#include "commands/sound/sound_poll.h"

#include <string>

#include "assets/work_files.h"
#include "commands/engine.h"
#include "commands/sound/mp3_music.h"
#include "sound/media_texts.h"
#include "sound/sound_devices.h"

namespace sound {
namespace {

// A "status ... mode" reply of "stopped". A device that is not open at all
// (its open failed) has ended too, so that wavPlaying cannot stay set for a
// sound that never started.
bool hasStopped(MediaCommand& media, const char* alias, bool unopenedIsStopped) {
  std::string reply;
  const int result = media.send(std::string("status ") + alias + " mode", &reply);
  if (result != media_result::kOk) return unopenedIsStopped;
  return reply.find("stopped") != std::string::npos;
}

// The sequencer's tune takes some time: its length in whole milliseconds is
// not 0.
bool hasLength(MediaCommand& media, const char* alias) {
  std::string reply;
  return media.send(std::string("status ") + alias + " length", &reply) == media_result::kOk && reply != "0";
}

}  // namespace

void pollSound(Engine& engine) {
  SoundState& state = engine.sound;
  MediaCommand& media = engine.soundDevices->media;
  if (state.wavPlaying && hasStopped(media, "wsnd", true)) {
    media.send("close wsnd");
    state.wavPlaying = false;
  }
  if (state.cdPlaying && hasStopped(media, "cdaudio", false)) {
    if (state.cdLoop) {
      if (media.send(media_text::playCdTracks(state.cdTrack, state.cdTrack + 1)) != 0)
        media.send(media_text::playCdFrom(state.cdTrack, false));
    } else {
      media.send("close cdaudio");
      state.cdPlaying = false;
    }
  }
  if (state.loopSoundOn)
    engine.soundDevices->simple.play(state.loopSoundPath.view(),
                                     kPlayAsynchronously | kPlayLooped | kPlayWithoutStopping);
  // A looping tune that takes no time is not started again: each start costs
  // the synthesiser every event of the file, and it would start at every pass.
  if (state.midiLoop && hasStopped(media, "MUSIC", false) && hasLength(media, "MUSIC")) {
    media.send("close MUSIC");
    if (engine.soundDevices->files.exists(assets::kMidiWorkFile)) {
      media.send(media_text::openSequencer(assets::kMidiWorkFile));
      media.send("play MUSIC from 0");
    }
  }
  pollMp3(engine);
}

void stopSoundForRestart(Engine& engine) {
  SoundDevices& devices = *engine.soundDevices;
  devices.simple.stop();
  devices.media.send("close wsnd");
  devices.media.send("stop cdaudio");
  devices.media.send("close cdaudio");
  SoundState& state = engine.sound;
  state.loopSoundOn = false;
  state.wavPlaying = false;
  state.cdLoop = false;
  state.cdTrack = 0;
  state.cdPlaying = false;
}

void stopSoundAtExit(Engine& engine) {
  SoundDevices& devices = *engine.soundDevices;
  devices.simple.stop();
  devices.media.send("close wsnd");
  devices.media.send("stop cdaudio");
  devices.media.send("close cdaudio");
  devices.media.send("close MUSIC");
  assets::removeWorkFile(engine.assets.gameFolder, assets::kMidiWorkFile);
  stopMp3Music(engine);
  assets::removeWorkFile(engine.assets.gameFolder, assets::kMp3WorkFile);
}

}  // namespace sound
