// Frame composition. Layers, windows and marks are placed here as the
// picture and text subsystems arrive; with none shown the frame is black.
#include "graphics/frame_composer.h"

#include "engine.h"
#include "graphics/display_control.h"
#include "vars/text_input.h"

namespace graphics {

void composeFrame(Engine& engine, Present present) {
  // The error screen stays until the player dismisses it.
  if (engine.wait.errorStop || !engine.display.open) return;
  fillRect(engine.display.backSurface, 0, 0, kScreenWidth, kScreenHeight, 0, 0, 0);
  vars::drawTextInputField(engine, engine.display.backSurface);
  if (present == Present::Yes) presentFrame(engine);
}

}  // namespace graphics
