// The sound commands.
#include "commands/sound/sound_commands.h"

#include "assets/work_files.h"
#include "commands/engine.h"
#include "commands/script/error_screen.h"
#include "commands/script/parameter_lines.h"
#include "commands/vars/variable_commands.h"
#include "core/cp932.h"
#include "core/sjis.h"
#include "script/keyword_row.h"
#include "script/labels.h"
#include "sound/media_texts.h"
#include "sound/sound_devices.h"

namespace sound {
namespace {

using script::commandLine;
using script::nextParameterLine;

// Turns the scenario's sound commands into media command strings and calls of the simple sound
// service, and records in engine.sound what is meant to be playing. Names, tracks and labels come
// from the parameter lines after the command and are read in order; options such as a loop are
// words on the command line itself. The flags set here are read later by pollSound, which closes
// ended sounds and starts looping ones again, so flags and devices have to change together. A file
// that is missing goes to the error screen and ends the command.
bool containsText(std::string_view line, const char* keywordUtf8) {
  return core::findText(line, core::sjis(keywordUtf8)).has_value();
}

// Matches the Shift_JIS bytes at any offset, even inside a character. midiCommand searches this
// way, and checkMusic does the same for MIDI, so both have to change together.
bool containsBytes(std::string_view line, const char* keywordUtf8) {
  return core::containsBytes(line, core::sjis(keywordUtf8));
}

int send(Engine& engine, std::string_view command) { return engine.soundDevices->media.send(command); }

// "close wsnd" and the simple service stopped, as "＃音" and "＃音ループ"
// begin.
void stopEffects(Engine& engine) {
  send(engine, "close wsnd");
  engine.soundDevices->simple.stop();
}

}  // namespace

void soundSettingsCommand(Engine& engine, const script::KeywordRow&) {
  const std::string_view line = commandLine(engine);
  if (!containsText(line, "選択裏画面")) return;
  // A line with neither word leaves the setting as it was; with both, the off word wins because it
  // is tested first.
  if (containsText(line, "オフ")) {
    engine.sound.choiceBeepOff = true;
  } else if (containsText(line, "オン")) {
    engine.sound.choiceBeepOff = false;
  }
}

void soundCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string name(nextParameterLine(engine));
  // This also silences a looping sound, but loopSoundOn stays set, so the next pollSound asks for
  // the loop again.
  stopEffects(engine);
  const std::string path = engine.assets.assetPath(assets::AssetKind::Sound, name);
  if (!engine.soundDevices->files.exists(path)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  send(engine, media_text::openWave(path));
  send(engine, "set wsnd time format samples");
  send(engine, "play wsnd");
  // Set without looking at the replies: if the open failed, pollSound finds "wsnd" not open,
  // counts it as ended and clears the flag.
  engine.sound.wavPlaying = true;
}

void soundLoopCommand(Engine& engine, const script::KeywordRow& row) {
  stopEffects(engine);
  const std::string name(nextParameterLine(engine));
  const std::string path = engine.assets.assetPath(assets::AssetKind::Sound, name);
  if (!engine.soundDevices->files.exists(path)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  // The flag and the path outlive this command because pollSound repeats the play request from
  // them at each pass while the flag is set.
  engine.sound.loopSoundOn = true;
  engine.sound.loopSoundPath.assign(path);
  engine.soundDevices->simple.play(path, kPlayAsynchronously | kPlayLooped);
}

void soundStopCommand(Engine& engine, const script::KeywordRow&) {
  // Without clearing this flag the next pollSound would start the loop again right after the stop.
  engine.sound.loopSoundOn = false;
  engine.sound.wavPlaying = false;
  stopEffects(engine);
}

void cdStopCommand(Engine& engine, const script::KeywordRow&) {
  send(engine, "stop cdaudio");
  send(engine, "close cdaudio");
  engine.sound.cdLoop = false;
  engine.sound.cdPlaying = false;
}

void cdCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string line(commandLine(engine));
  engine.sound.cdLoop = containsText(line, "ループ");
  const bool check = containsText(line, "確認");
  send(engine, "stop cdaudio");
  send(engine, "close cdaudio");
  const std::string trackLine(nextParameterLine(engine));
  if (trackLine.empty()) {
    script::reportScriptErrorText(engine, row.lines[0].missing, row.lines[0].missingDetail);
    return;
  }
  const std::optional<int> track = vars::evaluateNumericParameter(engine, trackLine, trackLine);
  if (!track) return;
  engine.sound.cdTrack = *track;
  std::string label;
  // The label is read before playing is tried, so its line is consumed even when the track plays
  // and no jump is needed.
  if (check) {
    label = nextParameterLine(engine);
    if (label.empty()) {
      script::reportScriptErrorText(engine, row.lines[1].missing, row.lines[1].missingDetail);
      return;
    }
  }
  send(engine, "open cdaudio");
  send(engine, "set cdaudio time format tmsf");
  // Track 5 is first asked for with the bounds 5 and 6. The last track of a disc has no following
  // track to end at, so a refusal leads to a second try that names the start alone.
  if (send(engine, media_text::playCdTracks(*track, *track + 1)) == 0) {
    engine.sound.cdPlaying = true;
    return;
  }
  const int result = send(engine, media_text::playCdFrom(*track, true));
  if (result == 0) {
    engine.sound.cdPlaying = true;
    return;
  }
  // With the check word a track that cannot play is a branch and not an error: the script goes on
  // at the label, and only an unknown label is reported.
  if (check) {
    const int target = script::findLabel(engine.store, label);
    if (target < 0) {
      script::reportScriptError(engine, core::sjis(row.lines[1].wrong), label);
      return;
    }
    // The tick's advance moves past the label line, as for "＃ＧＯ".
    engine.currentLine = target;
  } else if (result == media_result::kHardware) {
    script::reportScriptErrorText(engine, "ＣＤが入っていないか、", "ＣＤの準備が出来ていません");
  } else if (result == media_result::kOutOfRange) {
    script::reportScriptError(engine, core::sjis("音楽トラックがないか、無効なトラックです"),
                              std::to_string(*track) + core::sjis(" トラック"));
  } else {
    script::reportScriptErrorText(engine, "ＣＤ上でのトラブルです", "別のソフトで使用している可能性もあります");
  }
}

void midiCommand(Engine& engine, const script::KeywordRow& row) {
  const std::string line(commandLine(engine));
  // Setting the folder returns before anything is closed, so music that is playing goes on.
  if (containsBytes(line, "のパス")) {
    engine.assets.midiFolder.assign(nextParameterLine(engine));
    return;
  }
  // Cleared before the steps that can fail and set again at the very end, so a missing file or a
  // failed open leaves pollSound nothing to restart.
  engine.sound.midiLoop = false;
  if (containsBytes(line, "止め")) {
    send(engine, "close MUSIC");
    return;
  }
  send(engine, "close MUSIC");
  const bool loop = containsBytes(line, "ループ");
  const std::string name(nextParameterLine(engine));
  const std::string path = engine.assets.assetPath(assets::AssetKind::Midi, name);
  if (!engine.soundDevices->files.exists(path)) {
    script::reportScriptError(engine, core::sjis(row.lines[0].wrong), name);
    return;
  }
  // The sequencer opens this copy and not the original, and pollSound reopens the same copy for a
  // loop. The close comes earlier because the previous tune was played from this very file.
  assets::writeMidiWorkCopy(engine.assets.gameFolder, path);
  // Kept for the channel report, since the device itself was given the name of the work copy.
  engine.soundDevices->midiName = name;
  const std::string open = media_text::openSequencer(assets::kMidiWorkFile);
  const int opened = send(engine, open);
  if (opened != 0) {
    script::reportScriptError(engine, open, MediaCommand::errorText(opened));
    return;
  }
  const int played = send(engine, "play MUSIC from 0");
  if (played != 0)
    script::reportScriptError(engine, core::sjis("ＭＩＤＩでトラブルが発生しました。"),
                              MediaCommand::errorText(played));
  if (loop) engine.sound.midiLoop = true;
}

}  // namespace sound
