// The sound channels between commands: the poll of every idle tick, and the
// stops of the restart and of the exit.
#pragma once

class Engine;

namespace sound {

// Notices ended sounds and restarts the looping ones, in the order effect,
// CD, looping sound, MIDI, MP3.
void pollSound(Engine& engine);
// The start scenario restarts: effects and CD stop; MIDI and MP3 play on.
void stopSoundForRestart(Engine& engine);
// Every sound stops and the work copies "MID_CPY" and "MP3_DECO" go.
void stopSoundAtExit(Engine& engine);

}  // namespace sound
