// The checker's tests of the music and CD commands.
#include "commands/sound/sound_checks.h"

#include "core/cp932.h"
#include "core/sjis.h"
#include "script/command_check.h"

namespace sound {

using script::LineKind;

void checkCd(script::CommandCheck& check, const script::KeywordRow& row) {
  if (!check.take(row.lines[0])) return;
  if (check.commandSays("確認")) check.take(row.lines[1]);
}

// The MIDI command finds its words at any byte, the MP3 command at
// character starts.
void checkMusic(script::CommandCheck& check, const script::KeywordRow& row) {
  const bool midi = row.lines[0].kind == LineKind::Midi;
  auto says = [&](const char* wordUtf8) {
    return midi ? core::containsBytes(check.commandText(), core::sjis(wordUtf8)) : check.commandSays(wordUtf8);
  };
  if (says("のパス")) {
    check.take({midi ? LineKind::MidiFolder : LineKind::Mp3Folder});
  } else if (!says("止め")) {
    check.take(row.lines[0]);
  }
}

}  // namespace sound
