// Display set-up, presenting and release on top of the platform window.
#include "commands/graphics/display_control.h"

#include "commands/engine.h"
#include "core/cp932.h"

namespace graphics {

// Creates the back surface, passes its pixels to the platform as frames and releases it again. The
// display's open flag ties the steps together: presentFrame does nothing until openDisplay has set
// it, and closeDisplay clears it so that a second close has no effect. failDisplay closes the
// display before it reports the failure.
void openDisplay(Engine& engine) {
  createBackSurface(engine.display, engine.options.layout16);
  engine.display.open = true;
}

void presentFrame(Engine& engine) {
  const Surface& back = engine.display.backSurface;
  if (!engine.display.open || back.empty()) return;
  const PixelFormat& format = back.format();
  engine.platform.presentFrame({back.data(), back.width(), back.height(), back.pitch(), format.bytesPerPixel,
                                format.redMask, format.greenMask, format.blueMask});
  // Kept so that a held pass can tell an unchanged frame from a new one.
  engine.display.presentedPixels.assign(
      back.data(), back.data() + static_cast<std::size_t>(back.pitch()) * static_cast<std::size_t>(back.height()));
}

void closeDisplay(Engine& engine) {
  if (!engine.display.open) return;
  releaseSurfaces(engine.display);
  engine.display.open = false;
}

void failDisplay(Engine& engine) {
  closeDisplay(engine);
  const char* text = engine.display.colourDepth == 24
                         ? "ダイレクトドローの生成に失敗しました\n16ビットカラーでプレイしてみてください。\n\n"
                           "●このマシンのビデオボードが24ビットカラーに  対応していない可能性があります。\n"
                         : "ダイレクトドローの生成に失敗しました\n\n●このマシンにダイレクトＸ５が入っていないか\n"
                           "  ビデオボードが16ビットカラーに対応していない。\n  可能性があります。\n";
  engine.platform.showMessageBox(core::shiftJisToUtf8(engine.settings.windowTitle.view()), text,
                                 platform::MessageButtons::Ok);
  // The window is destroyed last, so it still exists when the message box is asked for.
  engine.platform.destroyWindow();
}

}  // namespace graphics
