// What the font folder "yumefont" gave the run: its font files, made
// available to every font at start-up and withdrawn at exit.
#pragma once

#include <string>
#include <vector>

namespace text {

inline constexpr int kFontFolderLimit = 20;

struct FontFolder {
  // Font files found in the folder, in listing order.
  std::vector<std::string> fileNames;
  int fileCount = 0;
  // The registration pass ran (even if single files failed).
  bool installed = false;
};

}  // namespace text
