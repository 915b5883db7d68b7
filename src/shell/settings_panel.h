// The settings panel: F2 (a controller's Start) opens it over the held game.
// Its rows change the player's volume, auto-advance and its speed, the pages
// skip mode passes and whether a click finishes typed text; Up and Down
// choose a row, Left and Right (or a click on the value's side) change it,
// Esc or F2 closes it and keeps the choices for the game.
#pragma once

#include "graphics/surface.h"
#include "platform/platform.h"
#include "session/settings_panel_state.h"

class Engine;

namespace shell {

// The panel's backing in a frame of this size: centred.
graphics::Rect settingsPanelBox(int frameWidth, int frameHeight);

// Input for the panel, taken before the game's: true when used. While it is
// open it takes all input but closing the window.
bool routeSettingsPanel(Engine& engine, const platform::InputEvent& event);

// Over everything but the notices, while open.
void drawSettingsPanel(Engine& engine, graphics::Surface& frame);

}  // namespace shell
