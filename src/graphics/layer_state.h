// The picture layers of the screen, bottom to top, and everything the frame
// composition reads about them: shown flags, part-layer cells, animation
// frames, semi-transparency, the mask colour and the back-screen layers.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "graphics/display.h"
#include "graphics/pixel_format.h"

namespace graphics {

enum class LayerId {
  Background,
  PartPicture1,
  PartPicture2,
  Character,
  PartCharacter1,
  PartCharacter2,
  Foreground,
  Front
};

// Cells of a part-picture strip are 210x160; a 640-wide strip holds three.
inline constexpr int kPartCellWidth = 210;
inline constexpr int kPartCellHeight = 160;

struct PartLayer {
  int x = 0;
  int y = 0;
  // 1-based cell of the strip.
  int frame = 1;
  bool animationOn = false;
};

struct Translucency {
  bool on = false;
  int percent = 0;
};

// The four part layers in the order of LayerId.
enum class PartLayerId { PartPicture1, PartPicture2, PartCharacter1, PartCharacter2 };
inline constexpr std::size_t kPartLayerCount = 4;

struct LayerState {
  bool backgroundShown = false;
  bool partPicture1Shown = false;
  bool partPicture2Shown = false;
  bool characterShown = false;
  bool partCharacter1Shown = false;
  bool partCharacter2Shown = false;
  bool foregroundShown = false;
  bool frontShown = false;

  std::array<PartLayer, kPartLayerCount> parts{};

  // 0 draws CharacterSurface, 1 to 3 the character animation frames; other
  // values draw no character.
  int characterFrame = 0;
  // 0 draws ForegroundSurface, 1 ForegroundFrame1Surface; others nothing.
  int foregroundFrame = 0;
  bool characterAnimationOn = false;
  bool foregroundAnimationOn = false;
  bool backgroundScrolls = false;
  bool characterScrolls = false;
  bool foregroundScrolls = false;

  Translucency characterGroup;
  Translucency foreground;
  Translucency front;

  // The transparent colour of every picture layer.
  Rgb maskColour{255, 255, 255};
  // "＃半透明": window backs are darkened or lightened instead of filled.
  bool windowBacksTranslucent = true;
  // "＃絵裏画面", "＃人物裏画面", "＃前景裏画面", "＃最前景裏画面".
  std::array<bool, 4> backScreenLayers{};
  // The highlight picture of a back-screen choice lies over the foreground.
  bool highlightShown = false;

  // Status text (Shift_JIS) of the last JPEG load; empty when it had none.
  std::string jpegStatus;

  bool shown(LayerId layer) const;
  void setShown(LayerId layer, bool shown);
  PartLayer& part(PartLayerId layer) { return parts[static_cast<std::size_t>(layer)]; }
  const PartLayer& part(PartLayerId layer) const { return parts[static_cast<std::size_t>(layer)]; }
};

// The part layers' LayerId and strip surface.
LayerId layerOf(PartLayerId part);
WorkSurface stripOf(PartLayerId part);

}  // namespace graphics
