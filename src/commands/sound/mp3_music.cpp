// MP3 music.
#include "commands/sound/mp3_music.h"

#include <string>

#include "assets/work_files.h"
#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/sound/sound_notices.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"
#include "sound/media_texts.h"
#include "sound/sound_devices.h"

namespace sound {
namespace {

bool internalMode(const Engine& engine) { return engine.sound.mp3NormalPlayback; }

// Forgets the internal player's stream; what it queued plays on.
void releaseInternal(Engine& engine) {
  SoundDevices& devices = *engine.soundDevices;
  devices.mp3Player.close();
  devices.mp3Track.reset();
  engine.sound.mp3InternalPlaying = false;
}

// Opens and starts the internal player on "MP3_DECO"; a failure to open is
// reported with `detail`.
void startInternal(Engine& engine, std::string_view detail) {
  SoundDevices& devices = *engine.soundDevices;
  devices.mp3Track = std::make_unique<Mp3TrackInfo>();
  const std::optional<std::string> path = devices.files.hostPath(assets::kMp3WorkFile);
  if (!path || !devices.mp3Player.open(*path, *devices.mp3Track)) {
    devices.mp3Track.reset();
    script::reportScriptError(engine, core::sjis("ＭＰ３ファイルをオープンできません。"), detail);
    return;
  }
  engine.sound.mp3InternalPlaying = true;
  devices.mp3Player.play();
}

// "open" and "play" of the MP3 device; false when it cannot play, after the
// requirement notice (once a run).
bool startExternal(Engine& engine) {
  MediaCommand& media = engine.soundDevices->media;
  media.send(media_text::openMpegVideo(assets::kMp3WorkFile));
  if (media.send("play MP3 from 0") == 0) return true;
  if (!engine.sound.mp3FailureShown) {
    showMp3RequirementNotice(engine);
    engine.sound.mp3FailureShown = true;
  }
  return false;
}

}  // namespace

void stopMp3Music(Engine& engine) {
  SoundDevices& devices = *engine.soundDevices;
  if (!internalMode(engine)) {
    devices.media.send("close MP3");
    return;
  }
  if (!engine.sound.mp3InternalPlaying) return;
  devices.mp3Player.stop();
  releaseInternal(engine);
  // The end of a stream that finished by itself may still be playing out.
  devices.pcmOutput.reset();
}

void mp3Command(Engine& engine, const script::KeywordRow& row) {
  if (engine.sound.singleWaveChannelNotice) {
    showSingleChannelNotice(engine);
    engine.sound.singleWaveChannelNotice = false;
  }
  const std::string line(script::commandLine(engine));
  if (core::findText(line, core::sjis("のパス"))) {
    engine.assets.mp3Folder.assign(script::nextParameterLine(engine));
    return;
  }
  engine.sound.mp3Loop = false;
  stopMp3Music(engine);
  if (core::findText(line, core::sjis("止め"))) return;
  const bool loop = core::containsBytes(line, core::sjis("ループ"));
  const std::string name(script::nextParameterLine(engine));
  const std::string path = engine.assets.assetPath(assets::AssetKind::Mp3, name);
  SoundDevices& devices = *engine.soundDevices;
  if (!devices.files.exists(path)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  assets::writeMp3WorkCopy(engine.assets, engine.shell.packedMode, path);
  devices.mp3Name = name;
  if (internalMode(engine)) {
    startInternal(engine, name);
    if (!engine.sound.mp3InternalPlaying) return;
  } else if (!startExternal(engine)) {
    return;
  }
  if (loop) engine.sound.mp3Loop = true;
}

void pollMp3(Engine& engine) {
  if (!engine.sound.mp3Loop) return;
  SoundDevices& devices = *engine.soundDevices;
  if (internalMode(engine)) {
    if (devices.mp3Player.state() != PlayerState::Stopped) return;
    // The stream ended by itself: its last blocks are still playing out, and
    // the new one follows them on the next sample.
    if (engine.sound.mp3InternalPlaying) releaseInternal(engine);
    startInternal(engine, script::commandLine(engine));
    return;
  }
  std::string reply;
  devices.media.send("status MP3 mode", &reply);
  if (reply.find("stopped") == std::string::npos) return;
  devices.media.send("close MP3");
  startExternal(engine);
}

}  // namespace sound
