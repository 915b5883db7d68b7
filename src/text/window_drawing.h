// The text windows' share of the frame: the speech window with its back and
// frame, the narration's place on the front layer, and the default frame.
#pragma once

#include "graphics/display.h"
#include "graphics/surface.h"
#include "text/text_windows.h"

namespace text {

// The front layer holds a narration page that Ctrl has hidden.
bool narrationHidden(const TextWindow& narration, const TextPage& page);

// Draws the speech window into the frame, unless it is not shown, the
// windows are hidden, or a choice covers its place.
void drawSpeechWindow(graphics::Surface& frame, const graphics::DisplayContext& display, const DialogueWindow& window,
                      const TextPage& page, bool windowBacksTranslucent, bool choiceCoversSpeechWindow);

// The 2-pixel light-blue border around the window, in a transparent frame
// surface.
void drawDefaultSpeechFrame(graphics::Surface& frameSurface, const DialogueWindow& window);

}  // namespace text
