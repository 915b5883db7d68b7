// Drawing the open choice window into the frame from the menu's state.
#include "commands/script/choice_drawing.h"

#include "commands/engine.h"
#include "graphics/display.h"
#include "graphics/pixel_operations.h"
#include "graphics/surface.h"
#include "script/choice_menu.h"

namespace script {
namespace {

using graphics::WorkSurface;

// Composes an open choice onto a frame that already holds the windows below it, in layers whose
// order decides what covers what. The menu has two layouts: in its own window, the choice frame
// goes down before the bar and the texts; in the speech window's place, the speech frame is drawn
// last, over both. Nothing is drawn unless choiceWait is set.
constexpr graphics::Rect kWholeScreen{0, 0, graphics::kScreenWidth, graphics::kScreenHeight};

// Window backs are halved, or filled black when backs are not translucent.
void darkenBack(Engine& engine, graphics::Surface& frame, graphics::Rect rect) {
  if (engine.layers.windowBacksTranslucent)
    graphics::shadeRect(frame, rect, 2);
  else
    graphics::fillRect(frame, rect, graphics::packColour(frame.format(), 0, 0, 0));
}

graphics::Rect speechWindowRect(const Engine& engine) {
  const text::DialogueWindow& speech = engine.dialogueWindow;
  return {speech.x, speech.y, speech.width, speech.height};
}

}  // namespace

// Both flags are needed: an inSpeechWindow value still in the menu after the choice has closed
// must not count as holding the place.
bool choiceHoldsSpeechWindowPlace(const Engine& engine) {
  return engine.wait.choiceWait && engine.choice.inSpeechWindow;
}

void drawChoiceMenu(Engine& engine, graphics::Surface& frame) {
  if (!engine.wait.choiceWait) return;
  const ChoiceMenu& menu = engine.choice;
  const graphics::DisplayContext& display = engine.display;
  if (menu.inSpeechWindow) darkenBack(engine, frame, speechWindowRect(engine));
  const graphics::Rect window = drawnWindowRect(menu);
  if (!menu.inSpeechWindow) {
    darkenBack(engine, frame, window);
    graphics::blit(display.surface(WorkSurface::ChoiceFrame), kWholeScreen, frame, 0, 0,
                   graphics::BlitKey::UseSourceKey);
  }
  const graphics::Rect bar = highlightBarRect(menu);
  // A bar rectangle without width means there is nothing to highlight, so the blit is left out.
  if (bar.width > 0)
    graphics::blit(display.surface(WorkSurface::ChoiceBar), {0, 0, bar.width, bar.height}, frame, bar.x, bar.y,
                   graphics::BlitKey::Ignore);
  // The texts lie at the origin of their own surface and are moved to the window's place here. The
  // source key keeps the bar and the darkened back visible between the letters, so this must
  // follow the bar, which is copied without a key.
  graphics::blit(display.surface(WorkSurface::ChoiceWindow), {0, 0, window.width, window.height}, frame, window.x,
                 window.y, graphics::BlitKey::UseSourceKey);
  if (menu.inSpeechWindow)
    graphics::blit(display.surface(WorkSurface::SpeechFrame), kWholeScreen, frame, 0, 0,
                   graphics::BlitKey::UseSourceKey);
}

}  // namespace script
