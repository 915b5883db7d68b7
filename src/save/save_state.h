// State of saving: packed saving and the one seam through which save data
// reaches the disk (tests make it fail).
#pragma once

#include "assets/file_writer.h"

namespace save {

struct SaveState {
  // Packed saves were asked for and the game runs packed; they use the byte
  // key of the packed files.
  bool packedSaving = false;
  assets::FileWriter writeFile = assets::writeHostFile;
};

}  // namespace save
