// The picture layers of the screen, bottom to top, and everything the frame
// composition reads about them: shown flags, part-layer cells, animation
// frames, semi-transparency, the mask colour and the back-screen layers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "graphics/bitmap.h"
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
inline constexpr std::size_t kLayerCount = 8;
inline constexpr LayerId kAllLayers[kLayerCount] = {
    LayerId::Background,     LayerId::PartPicture1,   LayerId::PartPicture2, LayerId::Character,
    LayerId::PartCharacter1, LayerId::PartCharacter2, LayerId::Foreground,   LayerId::Front};

// The layer's name in state dumps ("background", "partPicture1", ...).
const char* layerName(LayerId layer);

// The four back-screen layers, in the order of "＃絵裏画面", "＃人物裏画面",
// "＃前景裏画面" and "＃最前景裏画面".
enum class BackScreenLayerId { Picture, Character, Foreground, Front };
inline constexpr std::size_t kBackScreenLayerCount = 4;

// Cells of a part-picture strip are 210x160; a 640-wide strip holds three.
inline constexpr int kPartCellWidth = 210;
inline constexpr int kPartCellHeight = 160;

struct PartLayer {
  int x = 0;
  int y = 0;
  // 1-based cell of the strip.
  int frame = 1;
};

struct Translucency {
  bool on = false;
  int percent = 0;
};

// The layers that scroll over a picture larger than the screen.
enum class ScrollLayer { Background, Character, Foreground };
inline constexpr std::size_t kScrollLayerCount = 3;

struct LayerScroll {
  // Composition refreshes the layer's surface from the picture.
  bool running = false;
  std::optional<Bitmap> picture;
  // The picture's point shown at the screen's top-left.
  int x = 0;
  int y = 0;
  // Pixels added to x and y per animation step.
  int speedX = 0;
  int speedY = 0;
  // Off with "ループオフ": the scroll stops at the picture's edge.
  bool wrap = true;
  // "＃絵スクロールクリック" and its sisters: the click that stops the scroll
  // and stores its offsets is awaited; it holds the scenario.
  bool clickWait = false;
};

// Not running, no speed, the picture released; an awaited click stays.
void stopScroll(LayerScroll& scroll);

// The four part layers in the order of LayerId.
enum class PartLayerId { PartPicture1, PartPicture2, PartCharacter1, PartCharacter2 };
inline constexpr std::size_t kPartLayerCount = 4;

struct LayerState {
  // Indexed by LayerId.
  std::array<bool, kLayerCount> shownFlags{};

  std::array<PartLayer, kPartLayerCount> parts{};

  // 0 draws CharacterSurface, 1 to 3 the character animation frames; other
  // values draw no character.
  int characterFrame = 0;
  // 0 draws ForegroundSurface, 1 ForegroundFrame1Surface; others nothing.
  int foregroundFrame = 0;
  // Indexed by ScrollLayer.
  std::array<LayerScroll, kScrollLayerCount> scrolls{};

  Translucency characterGroup;
  Translucency foreground;
  Translucency front;

  // The transparent colour of every picture layer.
  Rgb maskColour{255, 255, 255};
  // "＃半透明": window backs are darkened or lightened instead of filled.
  bool windowBacksTranslucent = true;
  // "＃絵裏画面", "＃人物裏画面", "＃前景裏画面", "＃最前景裏画面".
  // Indexed by BackScreenLayerId.
  std::array<bool, kBackScreenLayerCount> backScreenLayers{};
  // The highlight picture of a back-screen choice lies over the foreground.
  bool highlightShown = false;

  // Status text (Shift_JIS) of the last JPEG load; empty when it had none.
  std::string jpegStatus;

  bool shown(LayerId layer) const { return shownFlags[static_cast<std::size_t>(layer)]; }
  void setShown(LayerId layer, bool shown) { shownFlags[static_cast<std::size_t>(layer)] = shown; }
  void setHighlightShown(bool shown) { highlightShown = shown; }
  bool& backScreenLayer(BackScreenLayerId layer) { return backScreenLayers[static_cast<std::size_t>(layer)]; }

  // The fields a state dump shows, with their names: the shown flags as
  // "backgroundShown" and so on, then the layers' common settings.
  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    for (LayerId layer : kAllLayers) visit(std::string(layerName(layer)) + "Shown", shown(layer));
    visit("windowBacksTranslucent", windowBacksTranslucent);
    visit("maskColour", maskColour);
    visit("jpegStatus", jpegStatus);
    visit("characterFrame", characterFrame);
    visit("foregroundFrame", foregroundFrame);
    const char* scrollNames[] = {"background", "character", "foreground"};
    for (std::size_t layer = 0; layer < kScrollLayerCount; ++layer) {
      const std::string name = scrollNames[layer];
      visit(name + "Scrolls", scrolls[layer].running);
      visit(name + "ScrollX", scrolls[layer].x);
      visit(name + "ScrollY", scrolls[layer].y);
    }
  }

  LayerScroll& scroll(ScrollLayer layer) { return scrolls[static_cast<std::size_t>(layer)]; }
  const LayerScroll& scroll(ScrollLayer layer) const { return scrolls[static_cast<std::size_t>(layer)]; }

  PartLayer& part(PartLayerId layer) { return parts[static_cast<std::size_t>(layer)]; }
  const PartLayer& part(PartLayerId layer) const { return parts[static_cast<std::size_t>(layer)]; }
};

// The part layers' LayerId and strip surface.
LayerId layerOf(PartLayerId part);
WorkSurface stripOf(PartLayerId part);

}  // namespace graphics
