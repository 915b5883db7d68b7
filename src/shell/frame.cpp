// The frame sequence. Each step is the draw function of the subsystem that
// owns what it shows; the steps that do not exist yet are marked in order.
#include "shell/frame.h"

#include <cstdint>

#include "commands/engine.h"
#include "commands/graphics/display_control.h"
#include "commands/script/choice_drawing.h"
#include "commands/text/variable_display_commands.h"
#include "commands/vars/text_input.h"
#include "graphics/click_mark.h"
#include "graphics/pseudo_cursor.h"
#include "graphics/surface.h"
#include "graphics/transitions.h"
#include "shell/notices.h"
#include "shell/reading_aids.h"
#include "shell/settings_panel.h"
#include "text/variable_display.h"
#include "text/window_drawing.h"

namespace shell {

void composeFrame(Engine& engine, Present present) {
  // 1. The error screen stays until the player dismisses it.
  if (engine.wait.errorStop || !engine.display.open) return;
  // The variable display is rendered before anything is drawn, so that a
  // report made on the way shows its error screen rather than a frame.
  text::renderVariableDisplayIfDirty(engine);
  if (engine.wait.errorStop) return;
  graphics::Surface& back = engine.display.backSurface;
  const bool windowBacksTranslucent = engine.layers.windowBacksTranslucent;

  // 2.-7. Background, part pictures, character group, foreground, back-screen
  // highlight and front layer, with 8., the transition step (a running
  // wipe's step or an overlap's blend), drawn over them band by band.
  graphics::composeLayersAndTransition(engine.transitions, engine.layers, engine.display,
                                       {.wipeRunning = engine.transitions.wipeRunning,
                                        .narrationHidden = text::narrationHidden(engine.textWindow, engine.textPage),
                                        .dimBehind = engine.textWindow.dimBehind});
  // 9. Speech window with its back and frame (text/); a choice in the
  // speech window's place covers it.
  text::drawSpeechWindow(back, engine.display, engine.dialogueWindow, engine.textPage, windowBacksTranslucent,
                         script::choiceHoldsSpeechWindowPlace(engine));
  // 10. Variable display (text/).
  text::drawVariableDisplay(back, engine.display, engine.variableDisplay, windowBacksTranslucent);
  // 11. Choice window with its back, frame and highlight bar (script/, drawn through text/).
  script::drawChoiceMenu(engine, back);
  // 12. Click mark, unless it follows the cursor.
  graphics::drawClickMark(engine.clickMark, engine.display, back);
  // 13. Fade, darkening everything above, windows included.
  graphics::drawFade(engine.transitions, back);
  // 14. Pseudo-cursor, over the fade; its own form over an area of a
  // back-screen choice.
  graphics::drawPseudoCursor(engine.pseudoCursor, engine.clickMark, engine.display,
                             {.mouseX = engine.shell.mouseX,
                              .mouseY = engine.shell.mouseY,
                              .mouseInWindow = engine.shell.mouseInWindow,
                              .overChoiceArea = engine.wait.backScreenChoiceWait && engine.choice.selection > 0},
                             back);
  // The text input field of "＃文字入力" stands over the whole game.
  vars::drawTextInputField(engine, back);
  // The reading aids stand over the game itself.
  drawReadingAids(engine, back);
  drawSettingsPanel(engine, back);
  // The program's notices stand over everything, the reading aids included.
  drawNotices(engine, back);
  // 15.
  if (present == Present::Yes) graphics::presentFrame(engine);
}

void composeHeldFrame(Engine& engine) {
  if (!graphics::takeFrameChange(engine.display)) return;
  composeFrame(engine, Present::No);
  if (!graphics::frameOnScreen(engine.display)) graphics::presentFrame(engine);
}

int averageFrameMilliseconds(Engine& engine) {
  graphics::Surface& scratch = engine.display.surface(graphics::WorkSurface::Scratch);
  auto composeOnce = [&] {
    graphics::fillRect(scratch, 0, 0, graphics::kScreenWidth, graphics::kScreenHeight, 0, 0, 0);
    composeFrame(engine, Present::Yes);
  };
  composeOnce();
  std::uint32_t total = 0;
  for (int round = 0; round < 5; ++round) {
    const std::uint32_t start = engine.platform.tickCount();
    composeOnce();
    total += engine.platform.tickCount() - start;
  }
  return static_cast<int>(total / 5);
}

}  // namespace shell
