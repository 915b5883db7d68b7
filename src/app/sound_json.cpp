// The sound member of the state dump.
#include "app/sound_json.h"

#include "commands/sound/sound_report.h"
#include "core/cp932.h"

namespace app {

void writeSoundChannels(core::JsonWriter& json, const Engine& engine) {
  json.key("midiPlaying");
  json.value(sound::midiPlaying(engine));
  json.key("mp3Playing");
  json.value(sound::mp3Playing(engine));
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
}

}  // namespace app
