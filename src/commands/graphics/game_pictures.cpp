// The running game's side of picture loading.
#include "commands/graphics/game_pictures.h"

#include "commands/engine.h"

namespace graphics {

PictureFiles gamePictures(Engine& engine) {
  return {engine.assets, engine.shell.packedMode, engine.display.pixelFormat, engine.layers};
}

}  // namespace graphics
