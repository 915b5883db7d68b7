// The player's volume: master, music and effects levels, changed with F5 to
// F10, given on the command line for one run, and kept for each game in the
// runtime's settings file of the user's data folder. The mixer applies them
// as gains on what the game plays, so the game's own sound is untouched at
// 100 %.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/surface.h"
#include "platform/platform.h"
#include "sound/volume_gain.h"

class Engine;

namespace shell {

// Levels given on the command line (--volume, --music-volume,
// --effects-volume): heard in this run, never written to the file.
struct VolumeOverrides {
  std::optional<int> master = std::nullopt;
  std::optional<int> music = std::nullopt;
  std::optional<int> effects = std::nullopt;
};

enum class VolumeSetting { Master, Music, Effects };

// Each key press moves a level by this many percent.
inline constexpr int kVolumeStep = 10;
// How long the notice of a change stays on screen.
inline constexpr std::uint32_t kVolumeNoticeMilliseconds = 1500;

struct PlayerVolume {
  // What is heard.
  sound::VolumeLevels levels;
  // What the settings file holds: the command line's levels stay out of it
  // until the player changes that level with a key.
  sound::VolumeLevels kept;
  // The notice of the last change, while it shows.
  bool noticeShown = false;
  VolumeSetting noticeSetting = VolumeSetting::Master;
  std::uint32_t noticeStart = 0;
  // A change not written to the file yet: it is written once the player
  // has stopped pressing (when the notice goes), not on every auto-repeat.
  bool unkeptChange = false;
  // The file could not be written once; said on standard error only then.
  bool writeFailureTold = false;

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("master", levels.master);
    visit("music", levels.music);
    visit("effects", levels.effects);
    visit("noticeShown", noticeShown);
  }
};

// At start-up, before any sound: the kept levels (when the engine keeps
// player settings), then the command line's, handed to the mixer.
void startPlayerVolume(Engine& engine);

// F5/F6 master down/up, F7/F8 music, F9/F10 effects: true when the event was
// one of them. Taken before every other input, in any state of the game.
bool routeVolumeKeys(Engine& engine, const platform::InputEvent& event);

// The held pass: takes the notice away once its time is up and keeps the
// levels in the settings file.
void playerVolumeStep(Engine& engine);

// At the end of the game: keeps a change the file does not hold yet.
void keepPlayerVolume(Engine& engine);

// The frame's last step: the notice of the level just changed.
void drawVolumeNotice(Engine& engine, graphics::Surface& frame);

}  // namespace shell
