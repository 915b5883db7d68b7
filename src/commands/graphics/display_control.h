// Opening, presenting and closing the display on the platform's window.
#pragma once

class Engine;

namespace graphics {

// Creates the back surface and the pixel format for the chosen depth, once
// start-up has made the window. The surfaces are the program's own memory, so
// this cannot fail the way a display driver could; a window the platform
// cannot make is the failure that failDisplay reports.
void openDisplay(Engine& engine);
void presentFrame(Engine& engine);
// Safe to call more than once.
void closeDisplay(Engine& engine);
// closeDisplay, the failure message for the colour depth, window destroyed.
void failDisplay(Engine& engine);

}  // namespace graphics
