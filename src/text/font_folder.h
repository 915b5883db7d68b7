// The font folder "yumefont": its font files are made available to every
// font of the run at start-up and withdrawn at exit.
#pragma once

#include <string>
#include <vector>

class Engine;

namespace text {

inline constexpr int kFontFolderLimit = 20;

struct FontFolder {
  // Font files found in the folder, in listing order.
  std::vector<std::string> fileNames;
  int fileCount = 0;
  // The registration pass ran (even if single files failed).
  bool installed = false;
};

// Runs once at start-up, before the window exists: problems are shown in
// message boxes and the game goes on.
void installFolderFonts(Engine& engine);
// At exit; does nothing unless the folder's fonts were installed.
void removeFolderFonts(Engine& engine);

}  // namespace text
