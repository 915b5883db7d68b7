// The font folder "yumefont": its font files are made available to every
// font of the run at start-up and withdrawn at exit.
#pragma once

#include "text/font_folder_state.h"

class Engine;

namespace text {

// Runs once at start-up, before the window exists: problems are shown in
// message boxes and the game goes on.
void installFolderFonts(Engine& engine);
// At exit; does nothing unless the folder's fonts were installed.
void removeFolderFonts(Engine& engine);

}  // namespace text
