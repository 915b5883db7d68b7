// The sound member of the state dump.
#include "app/sound_json.h"

#include <utility>

#include "core/cp932.h"
#include "sound/sound_report.h"

namespace app {

void writeSoundChannels(core::JsonWriter& json, const Engine& engine) {
  const sound::SoundState& state = engine.sound;
  json.key("sound");
  json.beginObject();
  const std::pair<const char*, bool> flags[] = {{"wavPlaying", state.wavPlaying},
                                                {"midiPlaying", sound::midiPlaying(engine)},
                                                {"mp3Playing", sound::mp3Playing(engine)},
                                                {"cdPlaying", state.cdPlaying},
                                                {"loopSoundOn", state.loopSoundOn},
                                                {"midiLoop", state.midiLoop},
                                                {"mp3Loop", state.mp3Loop},
                                                {"cdLoop", state.cdLoop},
                                                {"mp3InternalPlaying", state.mp3InternalPlaying},
                                                {"choiceBeepOff", state.choiceBeepOff}};
  for (const auto& [name, flag] : flags) {
    json.key(name);
    json.value(flag);
  }
  json.key("cdTrack");
  json.value(state.cdTrack);
  json.key("channels");
  json.beginObject();
  for (const sound::ChannelReport& report : sound::reportChannels(engine)) {
    json.key(report.channel);
    json.beginObject();
    json.key("file");
    json.value(core::shiftJisToUtf8(report.file));
    json.key("playing");
    json.value(report.playing);
    json.key("looping");
    json.value(report.looping);
    json.key("position");
    json.value(report.positionMilliseconds);
    json.endObject();
  }
  json.endObject();
  json.endObject();
}

}  // namespace app
