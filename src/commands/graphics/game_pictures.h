// The picture files of the running game: its assets, its mode, its display's
// pixel layout and its layers, as picture loading takes them.
#pragma once

#include "graphics/picture_files.h"

class Engine;

namespace graphics {

PictureFiles gamePictures(Engine& engine);

}  // namespace graphics
