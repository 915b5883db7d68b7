// State of the program shell: mode of play, restart, the animation clock
// and the end of the game.
#pragma once

#include <cstdint>

namespace session {

struct ShellState {
  // "start.st1" was found at start-up; never changes afterwards.
  bool packedMode = false;
  // The start scenario ended and runs again; cleared by the next ordinary click.
  bool restartPending = false;
  // The block balance check of the loaded scenario reported an error.
  bool balanceCheckFailed = false;
  // Last mouse position in frame coordinates.
  int mouseX = 0;
  int mouseY = 0;
  // Set by every input event; cleared when the pointer leaves the client area.
  bool mouseInWindow = true;
  // F1 in plain mode shows the back-screen choice colour map instead of the frame.
  bool debugMapView = false;
  std::uint32_t lastAnimationTick = 0;
  int animationInterval = 40;
  // shutDownGame has run: nothing more is executed or drawn.
  bool shutDown = false;
  // The main loop ends at the next pass.
  bool quit = false;

  // "＃アニメ間隔": below 1 the clock steps on every pass.
  void setAnimationInterval(int milliseconds) { animationInterval = milliseconds < 1 ? 0 : milliseconds; }

  // The fields a state dump shows, with their names.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("packedMode", packedMode);
    visit("shutDown", shutDown);
    visit("restartPending", restartPending);
  }
};

}  // namespace session
