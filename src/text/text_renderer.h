// Draws Shift_JIS text onto surfaces with FreeType, without anti-aliasing so
// colour keys stay exact.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "graphics/pixel_format.h"
#include "graphics/surface.h"

namespace text {

// How one run of text is drawn.
struct DrawStyle {
  graphics::Rgb colour{0, 0, 0};
  // Opaque cell behind each character, or none (transparent).
  bool opaqueBackground = false;
  graphics::Rgb background{255, 255, 255};
  // Cell height in pixels (the font's ascent plus descent); heights below 1
  // or above 1024 draw nothing.
  int pixelHeight = 16;
};

class FontFace;

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Opens the face given by a fontconfig family name in UTF-8 (for example
  // "IPAGothic") or a font file path. False when nothing usable was found;
  // drawing then does nothing and widths are 0.
  bool openFace(const std::string& familyOrPath);
  // Draws with a face opened elsewhere (shared with other renderers); null
  // leaves no face.
  void useFace(std::shared_ptr<FontFace> face);
  bool hasFace() const;

  // Draws `text` with its cell's top-left corner at (x, y), clipped to the
  // surface. Returns the advance width in pixels.
  int drawText(graphics::Surface& surface, int x, int y, std::string_view shiftJisText, const DrawStyle& style);
  int measureWidth(std::string_view shiftJisText, int pixelHeight);

 private:
  std::shared_ptr<FontFace> face_;
};

}  // namespace text
