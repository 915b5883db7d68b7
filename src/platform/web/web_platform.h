// The web backend: the SDL backend as SDL runs in a browser under
// emscripten, with what a browser does differently. The window is the page's
// canvas; message boxes are always drawn in it (a browser has no system
// boxes that wait for an answer); and since a browser keeps a page's sound
// suspended until the player does something, the audio is resumed at the
// first key or button press. That no process is started (programPath() is
// empty, so the engine starts no sweep) is the web's platform/processes.h,
// web/processes.cpp.
#pragma once

#include "platform/sdl/sdl_platform.h"

namespace platform {

class WebPlatform : public SdlPlatform {
 public:
  WebPlatform();

  bool pollEvent(InputEvent& event) override;
  // A browser has no system message boxes: the wish for them is ignored.
  void setSystemMessageBoxes(bool) {}
  // The page scales the canvas to the viewport itself; the frame is drawn
  // into it pixel for pixel. SDL's output there has the canvas's size on the
  // page, and a filter that scales through a larger texture would only make
  // every frame dearer to composite.
  void setScaleFilter(ScaleFilter) override { SdlPlatform::setScaleFilter(ScaleFilter::Nearest); }

 private:
  bool audioResumed_ = false;
};

}  // namespace platform
