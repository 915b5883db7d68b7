#include "platform/web/web_platform.h"

#include <emscripten.h>

namespace platform {

WebPlatform::WebPlatform() {
  SdlPlatform::setSystemMessageBoxes(false);
  // The canvas keeps the frame's size; the page scales it.
  windowSizedByDesktop_ = false;
}

bool WebPlatform::pollEvent(InputEvent& event) {
  if (!SdlPlatform::pollEvent(event)) return false;
  const bool pressed = event.type == InputEvent::Type::KeyDown || event.type == InputEvent::Type::LeftButtonDown ||
                       event.type == InputEvent::Type::RightButtonDown;
  if (pressed && !audioResumed_) {
    // SDL keeps its Web Audio context on the module object once a sound
    // device is open; a browser lets a page start its sound only after the
    // player has touched it. Until the context exists each press tries.
    // clang-format off
    audioResumed_ = EM_ASM_INT({
      const context = Module['SDL2'] && Module['SDL2'].audioContext;
      if (!context) return 0;
      if (context.state === 'suspended') context.resume();
      return 1;
    }) != 0;
    // clang-format on
  }
  return true;
}

}  // namespace platform
