// The picture layers of the frame, bottom to top, drawn into the back surface
// from the layer state alone; the rest of the frame is drawn above them by
// the subsystems that own it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/display.h"
#include "graphics/layer_state.h"

namespace graphics {

// What the layer steps need to know from outside the layers.
struct LayerFrameOptions {
  // A wipe is running: the background fill must differ from the mask colour.
  bool wipeRunning = false;
  // The front layer holds a narration page that the player has hidden.
  bool narrationHidden = false;
  // The narration darkens what lies behind the front layer.
  bool dimBehind = false;
};

// The drawing steps of a frame's layers, bottom first, for a run of screen
// rows, drawn row by row. The keyed layers that follow one another are laid
// in one pass over each stretch of a row that the same layers cover, so
// every pixel is read once from each layer and written once, while the row
// stays in the processor's cache.
class LayerStack {
 public:
  // Screen rows [top, top + rows).
  LayerStack(int top, int rows) : top_(top), rows_(rows), nextRow_(top), planEnd_(top) {}

  // Everything below is covered with one pixel value.
  void fill(std::uint32_t pixel);
  // A whole-screen surface's rows, keyed or not.
  void layer(const Surface& source, BlitKey key);
  // The part of a shown part layer's cell on these rows, keyed.
  void part(const LayerState& layers, const DisplayContext& display, PartLayerId part);
  // The layers added between these two calls form a group with the
  // semi-transparency: when it is on they are drawn onto the mask colour and
  // that is blended onto what lies below.
  void beginGroup(const Translucency& translucency, std::uint32_t maskPixel);
  void endGroup();
  // Darkens what lies below (see shadeRect).
  void shade(int level);

  // Draws the next of the rows (the first on the first call) into row `y` of
  // `destination`; `scratch` is a surface at least a row as wide.
  void drawRow(Surface& destination, int y, Surface& scratch);
  // Draws every row into `destination` from its row `at`.
  void draw(Surface& destination, int at, Surface& scratch);

  // What the rows depend on, as words: the rows, every step and the content
  // mark of every surface a step reads. Stacks described by equal words
  // draw equal rows into destinations of one pixel format.
  void describe(std::vector<std::uint64_t>& words) const;

 private:
  enum class StepKind { Fill, Layer, GroupBegin, GroupEnd, Shade };
  struct Step {
    StepKind kind = StepKind::Fill;
    // Fill: the pixel; a layer: its key; a group: the mask colour.
    std::uint32_t pixel = 0;
    // A group: its percent; a shade: its level.
    int amount = 0;
    // A layer: its surface, whose pixel (x + columnShift, y - rowShift)
    // shows at screen column x of row y, over columns [from, to) of rows
    // [rowFrom, rowTo).
    const Surface* source = nullptr;
    int columnShift = 0;
    int rowShift = 0;
    int from = 0;
    int to = 0;
    int rowFrom = 0;
    int rowTo = 0;
    bool keyed = false;
  };
  // The old frame's layers take 17 steps.
  static constexpr int kMaxSteps = 24;

  // One step of drawing a row: a stack of layers over a stretch of the row
  // (or of the scratch row), the scratch row blended on, or the row shaded.
  struct Pass {
    enum class Kind { Stack, Blend, Shade };
    Kind kind = Kind::Stack;
    bool intoScratch = false;
    int left = 0;
    int width = 0;
    RowBase base;
    std::ptrdiff_t basePitch = 0;
    std::size_t firstLayer = 0;
    std::size_t layerCount = 0;
    // A blend: the percent and the mask colour; a shade: the level.
    int amount = 0;
    std::uint32_t pixel = 0;
  };

  void add(const Step& step);
  // The stretches of a row that the same layers cover.
  void cutRows(int width);
  // The passes of the rows from `row` on that the same layers cover.
  void plan(int row, int bytesPerPixel);
  // The planned layers from `first` on are dropped (a layer below a fill or
  // an unkeyed layer cannot show).
  void dropPlannedFrom(std::size_t first);
  // A stack pass on the row drawn next, into its stretch at `out`, each
  // layer only where it holds anything but its key.
  void stackShownLayers(std::uint8_t* out, const Pass& pass, int bytesPerPixel);

  int top_;
  int rows_;
  std::array<Step, kMaxSteps> steps_{};
  int count_ = 0;

  std::array<int, kMaxSteps * 2 + 2> cuts_{};
  int cutCount_ = 0;
  int nextRow_ = 0;
  int planEnd_ = 0;
  std::vector<Pass> passes_;
  // The keyed layers of the passes on the row drawn next, and how far each
  // one's following row lies.
  std::vector<KeyedRow> planned_;
  std::vector<std::ptrdiff_t> plannedPitches_;
  // Where each planned layer's pixels lie in its surface, so that a layer
  // holding only its key over a pass's stretch of a row is left out.
  struct PlannedSource {
    const Surface* surface = nullptr;
    int row = 0;
    int column = 0;
  };
  std::vector<PlannedSource> plannedSources_;
  // Working room of stackShownLayers.
  std::array<Surface::ColumnSpan, kMaxSteps> contentSpans_{};
  std::array<int, kMaxSteps * 2 + 2> contentCuts_{};
  std::array<KeyedRow, kMaxSteps> shownLayers_{};
};

// The layers are drawn in bands of this many rows: a band's stretches and
// passes are worked out once and hold for its rows until a part layer starts
// or ends there.
inline constexpr int kBandRows = 32;
static_assert(kScreenHeight % kBandRows == 0, "the bands fill the screen");

// A scrolling layer's surface is redrawn from its picture once per frame,
// before the layers are drawn.
void refreshScrolledSurfaces(const LayerState& layers, DisplayContext& display);

// The layers of screen rows [top, top + kBandRows) as the back surface shows
// them: the background, the part pictures, the character group and the
// foreground (each with its semi-transparency), the highlight picture of a
// back-screen choice and the front layer.
LayerStack layerBand(const LayerState& layers, const DisplayContext& display, const LayerFrameOptions& options,
                     int top);

// Redraws the whole back surface's layers.
void composeLayers(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options);

}  // namespace graphics
