// The settings panel as it stands, and the player's choices it keeps beside
// the volume: how fast auto-advance goes and whether a click finishes typed
// text.
#pragma once

namespace session {

enum class AutoAdvanceSpeed { Slow, Normal, Fast };

struct PlayerChoices {
  AutoAdvanceSpeed autoAdvanceSpeed = AutoAdvanceSpeed::Normal;
  // Off as the kit has it: typed text cannot be finished early.
  bool clickFinishesTyping = false;

  bool operator==(const PlayerChoices&) const = default;
};

// The panel's rows, top to bottom.
enum class PanelRow {
  Master,
  Music,
  Effects,
  AutoAdvance,
  AutoAdvanceSpeed,
  SkipScope,
  ClickFinishesTyping,
  ScaleFilter,
  FullScreen
};
inline constexpr int kPanelRows = 9;

struct SettingsPanel {
  bool open = false;
  PanelRow row = PanelRow::Master;
  PlayerChoices choices;
};

}  // namespace session
