// The player's volume: master, music and effects levels, changed with F5 to
// F10, given on the command line for one run, and kept for each game in the
// runtime's settings file of the user's data folder. The mixer applies them
// as gains on what the game plays, so the game's own sound is untouched at
// 100 %.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "session/player_volume_state.h"
#include "sound/volume_gain.h"

class Engine;

namespace shell {

// At start-up, before any sound: the kept levels (when the engine keeps
// player settings), then the command line's, handed to the mixer.
void startPlayerVolume(Engine& engine);

// F5/F6 master down/up, F7/F8 music, F9/F10 effects: true when the event was
// one of them. Taken before every other input, in any state of the game.
bool routeVolumeKeys(Engine& engine, const platform::InputEvent& event);

// One level up or down by `step`, shown in a notice; kept once the notice goes.
void changePlayerVolume(Engine& engine, session::VolumeSetting setting, int step);

// The held pass: once the notice of the last change has gone, keeps the
// levels in the settings file.
void playerVolumeStep(Engine& engine);

// Keeps the levels and the panel's choices now, when the engine keeps them.
void keepPlayerSettingsChange(Engine& engine);

// At the end of the game: keeps a change the file does not hold yet.
void keepPlayerVolume(Engine& engine);

}  // namespace shell
