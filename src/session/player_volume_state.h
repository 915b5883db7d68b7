// The player's volume as it stands: the levels heard and kept, the command
// line's levels for this run and the notice of the last change.
#pragma once

#include <cstdint>
#include <optional>

#include "sound/volume_gain.h"

namespace session {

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

}  // namespace session
