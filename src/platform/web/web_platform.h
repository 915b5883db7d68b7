// The web backend: the SDL backend as SDL runs in a browser under
// emscripten, with what a browser does differently. The window is the page's
// canvas; message boxes are always drawn in it (a browser has no system
// boxes that wait for an answer); no process is started, so programPath() is
// empty and the engine starts no sweep (its work files live in the page's
// in-memory file system and go with it); and since a browser keeps a page's
// sound suspended until the player does something, the audio is resumed at
// the first key or button press.
#pragma once

#include "platform/sdl/sdl_platform.h"

namespace platform {

class WebPlatform : public SdlPlatform {
 public:
  WebPlatform();

  bool pollEvent(InputEvent& event) override;

  std::string programPath() override { return {}; }
  bool startProcess(const std::string& program, const std::vector<std::string>& arguments) override;
  void waitForProcessEnd(long long processId) override;

 private:
  bool audioResumed_ = false;
};

}  // namespace platform
