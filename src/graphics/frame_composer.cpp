// The layer steps of the frame, redrawn whole into the back surface every
// time, one band of rows after another.
#include "graphics/frame_composer.h"

#include <algorithm>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/pixel_operations.h"

namespace graphics {

void LayerStack::add(const Step& step) {
  // Every caller adds a known, smaller number of steps.
  if (count_ < kMaxSteps) steps_[static_cast<std::size_t>(count_++)] = step;
}

void LayerStack::fill(std::uint32_t pixel) { add(Step{.kind = StepKind::Fill, .pixel = pixel}); }

void LayerStack::layer(const Surface& source, BlitKey key) {
  const int to = std::min(source.width(), kScreenWidth);
  const int rowTo = std::min(source.height(), top_ + rows_);
  if (to <= 0 || rowTo <= top_) return;
  const bool keyed = key == BlitKey::UseSourceKey && source.colourKey().has_value();
  add(Step{.kind = StepKind::Layer,
           .pixel = keyed ? *source.colourKey() : 0,
           .source = &source,
           .to = to,
           .rowFrom = top_,
           .rowTo = rowTo,
           .keyed = keyed});
}

void LayerStack::part(const LayerState& layers, const DisplayContext& display, PartLayerId part) {
  if (!layers.shown(layerOf(part))) return;
  const PartLayer& cell = layers.part(part);
  const Surface& strip = display.surface(stripOf(part));
  // Worked out in 64 bits: a scenario may place a part layer anywhere. The
  // cell's columns are cut to the strip, then the screen's.
  const long long cellX = static_cast<long long>(cell.frame - 1) * kPartCellWidth;
  const long long first = std::max<long long>(cellX, 0);
  const long long last = std::min<long long>(cellX + kPartCellWidth, strip.width());
  const long long from = std::max<long long>(cell.x + (first - cellX), 0);
  const long long to = std::min<long long>(cell.x + (last - cellX), kScreenWidth);
  const long long rowFrom = std::max<long long>(cell.y, top_);
  const long long rowTo =
      std::min<long long>(static_cast<long long>(cell.y) + std::min(kPartCellHeight, strip.height()), top_ + rows_);
  if (first >= last || from >= to || rowFrom >= rowTo) return;
  const bool keyed = strip.colourKey().has_value();
  add(Step{.kind = StepKind::Layer,
           .pixel = keyed ? *strip.colourKey() : 0,
           .source = &strip,
           .columnShift = static_cast<int>(cellX - cell.x),
           .rowShift = cell.y,
           .from = static_cast<int>(from),
           .to = static_cast<int>(to),
           .rowFrom = static_cast<int>(rowFrom),
           .rowTo = static_cast<int>(rowTo),
           .keyed = keyed});
}

void LayerStack::beginGroup(const Translucency& translucency, std::uint32_t maskPixel) {
  if (translucency.on) add(Step{.kind = StepKind::GroupBegin, .pixel = maskPixel, .amount = translucency.percent});
}

void LayerStack::endGroup() {
  // The group opened last, if it was semi-transparent.
  for (int step = count_ - 1; step >= 0; --step) {
    const Step& begin = steps_[static_cast<std::size_t>(step)];
    if (begin.kind == StepKind::GroupEnd) return;
    if (begin.kind != StepKind::GroupBegin) continue;
    // A group with nothing in it would blend mask colour only.
    if (step == count_ - 1) {
      --count_;
    } else {
      add(Step{.kind = StepKind::GroupEnd, .pixel = begin.pixel, .amount = begin.amount});
    }
    return;
  }
}

void LayerStack::shade(int level) { add(Step{.kind = StepKind::Shade, .amount = level}); }

namespace {

// A layer of a planned pass: its pixels on the plan's first row, and how far
// the next row's lie.
struct PlannedLayer {
  const std::uint8_t* pixels = nullptr;
  std::ptrdiff_t pitch = 0;
  std::uint32_t key = 0;
};

// One step of drawing a row: a stack of layers over a stretch of the row (or
// of the scratch row), the scratch row blended on, or the row shaded.
struct Pass {
  enum class Kind { Stack, Blend, Shade };
  Kind kind = Kind::Stack;
  bool intoScratch = false;
  int left = 0;
  int width = 0;
  RowBase::Kind baseKind = RowBase::Kind::Destination;
  const std::uint8_t* basePixels = nullptr;
  std::ptrdiff_t basePitch = 0;
  std::uint32_t fill = 0;
  std::size_t firstLayer = 0;
  std::size_t layerCount = 0;
  // A blend: the percent and the mask colour; a shade: the level.
  int amount = 0;
  std::uint32_t pixel = 0;
};

// Sorted, without repeats: the first `count` of `values`.
template <std::size_t Size>
int sortedCuts(std::array<int, Size>& values, int count) {
  std::sort(values.begin(), values.begin() + count);
  return static_cast<int>(std::unique(values.begin(), values.begin() + count) - values.begin());
}

}  // namespace

void LayerStack::draw(Surface& destination, int at, Surface& scratch) const {
  const int width = destination.width();
  const int bytesPerPixel = destination.format().bytesPerPixel;
  const int end = top_ + std::min(rows_, destination.height() - at);
  if (end <= top_) return;
  // The stretches of a row that the same layers cover, and the runs of rows
  // that the same layers cover.
  std::array<int, kMaxSteps * 2 + 2> cuts{};
  std::array<int, kMaxSteps * 2 + 2> rowCuts{};
  int cutCount = 0;
  int rowCutCount = 0;
  cuts[static_cast<std::size_t>(cutCount++)] = 0;
  cuts[static_cast<std::size_t>(cutCount++)] = width;
  rowCuts[static_cast<std::size_t>(rowCutCount++)] = top_;
  rowCuts[static_cast<std::size_t>(rowCutCount++)] = end;
  for (int index = 0; index < count_; ++index) {
    const Step& step = steps_[static_cast<std::size_t>(index)];
    if (step.kind != StepKind::Layer) continue;
    cuts[static_cast<std::size_t>(cutCount++)] = std::clamp(step.from, 0, width);
    cuts[static_cast<std::size_t>(cutCount++)] = std::clamp(step.to, 0, width);
    rowCuts[static_cast<std::size_t>(rowCutCount++)] = std::clamp(step.rowFrom, top_, end);
    rowCuts[static_cast<std::size_t>(rowCutCount++)] = std::clamp(step.rowTo, top_, end);
  }
  cutCount = sortedCuts(cuts, cutCount);
  rowCutCount = sortedCuts(rowCuts, rowCutCount);

  std::vector<Pass> passes;
  std::vector<PlannedLayer> planned;
  // The passes of a row from `firstRow` on: runs of fills and layers are
  // stacked at once, stretch by stretch; groups and shading stand between.
  auto plan = [&](int firstRow) {
    passes.clear();
    planned.clear();
    bool intoScratch = false;
    RowBase::Kind startKind = RowBase::Kind::Destination;
    std::uint32_t startFill = 0;
    int first = 0;
    for (int index = 0; index <= count_; ++index) {
      const StepKind kind = index < count_ ? steps_[static_cast<std::size_t>(index)].kind : StepKind::Shade;
      if (kind == StepKind::Fill || kind == StepKind::Layer) continue;
      for (int cut = 0; cut + 1 < cutCount; ++cut) {
        const int left = cuts[static_cast<std::size_t>(cut)];
        const int right = cuts[static_cast<std::size_t>(cut + 1)];
        Pass pass{.intoScratch = intoScratch,
                  .left = left,
                  .width = right - left,
                  .baseKind = startKind,
                  .fill = startFill,
                  .firstLayer = planned.size()};
        for (int layer = first; layer < index; ++layer) {
          const Step& step = steps_[static_cast<std::size_t>(layer)];
          if (step.kind == StepKind::Fill) {
            pass.baseKind = RowBase::Kind::Fill;
            pass.fill = step.pixel;
            planned.resize(pass.firstLayer);
            continue;
          }
          // The cuts fall on every layer's edges: a stretch, and a run of
          // rows, lies inside a layer or outside it.
          if (firstRow < step.rowFrom || firstRow >= step.rowTo || left < step.from || right > step.to) continue;
          const std::size_t column = static_cast<std::size_t>(left + step.columnShift);
          const std::uint8_t* pixels =
              step.source->row(firstRow - step.rowShift) + column * static_cast<std::size_t>(bytesPerPixel);
          if (step.keyed) {
            planned.push_back(PlannedLayer{pixels, step.source->pitch(), step.pixel});
          } else {
            pass.baseKind = RowBase::Kind::Pixels;
            pass.basePixels = pixels;
            pass.basePitch = step.source->pitch();
            planned.resize(pass.firstLayer);
          }
        }
        pass.layerCount = planned.size() - pass.firstLayer;
        if (pass.baseKind != RowBase::Kind::Destination || pass.layerCount > 0) passes.push_back(pass);
      }
      first = index + 1;
      if (index == count_) break;
      const Step& step = steps_[static_cast<std::size_t>(index)];
      switch (kind) {
        case StepKind::GroupBegin:
          intoScratch = true;
          startKind = RowBase::Kind::Fill;
          startFill = step.pixel;
          break;
        case StepKind::GroupEnd:
          passes.push_back(Pass{.kind = Pass::Kind::Blend, .amount = step.amount, .pixel = step.pixel});
          intoScratch = false;
          startKind = RowBase::Kind::Destination;
          break;
        default: passes.push_back(Pass{.kind = Pass::Kind::Shade, .amount = step.amount}); break;
      }
    }
  };

  std::vector<KeyedRow> rowLayers;
  std::vector<const std::uint8_t*> rowBases;
  for (int run = 0; run + 1 < rowCutCount; ++run) {
    const int firstRow = rowCuts[static_cast<std::size_t>(run)];
    plan(firstRow);
    rowLayers.clear();
    for (const PlannedLayer& layer : planned) rowLayers.push_back(KeyedRow{layer.pixels, layer.key});
    rowBases.clear();
    for (const Pass& pass : passes) rowBases.push_back(pass.basePixels);
    for (int screenRow = firstRow; screenRow < rowCuts[static_cast<std::size_t>(run + 1)]; ++screenRow) {
      const int y = at + screenRow - top_;
      std::uint8_t* const rows[2] = {destination.row(y), scratch.row(0)};
      for (std::size_t index = 0; index < passes.size(); ++index) {
        const Pass& pass = passes[index];
        switch (pass.kind) {
          case Pass::Kind::Stack:
            stackKeyedRow(rows[pass.intoScratch ? 1 : 0] + static_cast<std::size_t>(pass.left * bytesPerPixel),
                          RowBase{pass.baseKind, rowBases[index], pass.fill},
                          std::span<const KeyedRow>(rowLayers.data() + pass.firstLayer, pass.layerCount), pass.width,
                          bytesPerPixel);
            break;
          case Pass::Kind::Blend: blendSurface(destination, y, scratch, pass.amount, pass.pixel); break;
          case Pass::Kind::Shade: shadeRect(destination, Rect{0, y, width, 1}, pass.amount); break;
        }
      }
      // On to the next row of every layer.
      for (std::size_t layer = 0; layer < planned.size(); ++layer) rowLayers[layer].pixels += planned[layer].pitch;
      for (std::size_t index = 0; index < passes.size(); ++index)
        if (rowBases[index]) rowBases[index] += passes[index].basePitch;
    }
  }
}

void refreshScrolledSurfaces(const LayerState& layers, DisplayContext& display) {
  const WorkSurface surfaces[kScrollLayerCount] = {WorkSurface::Background, WorkSurface::Character,
                                                   WorkSurface::Foreground};
  const LayerId shown[kScrollLayerCount] = {LayerId::Background, LayerId::Character, LayerId::Foreground};
  for (std::size_t layer = 0; layer < kScrollLayerCount; ++layer) {
    const LayerScroll& scroll = layers.scrolls[layer];
    if (scroll.running && scroll.picture && layers.shown(shown[layer]))
      drawBitmapWrapped(display.surface(surfaces[layer]), *scroll.picture, scroll.x, scroll.y);
  }
}

namespace {

// The surface of the layer's current animation frame, or none.
const Surface* characterFrameSurface(const LayerState& layers, const DisplayContext& display) {
  constexpr WorkSurface kFrames[] = {WorkSurface::Character, WorkSurface::CharacterFrame1, WorkSurface::CharacterFrame2,
                                     WorkSurface::CharacterFrame3};
  const int frame = layers.characterFrame;
  if (frame < 0 || frame > 3) return nullptr;
  return &display.surface(kFrames[frame]);
}

const Surface* foregroundFrameSurface(const LayerState& layers, const DisplayContext& display) {
  switch (layers.foregroundFrame) {
    case 0: return &display.surface(WorkSurface::Foreground);
    case 1: return &display.surface(WorkSurface::ForegroundFrame1);
    default: return nullptr;
  }
}

}  // namespace

void composeLayerBand(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options, int top,
                      Surface& scratch) {
  const PixelFormat& format = display.pixelFormat;
  const std::uint32_t mask = packColour(format, layers.maskColour);
  LayerStack stack(top, kBandRows);
  // The background over its fill, then the part pictures.
  if (!layers.shown(LayerId::Background)) {
    stack.fill(packColour(format, 0, 0, 0));
  } else {
    Rgb fill = layers.maskColour;
    // While a wipe runs the fill must differ from the mask colour, which the
    // wipe uses as its transparent colour.
    if (options.wipeRunning) fill.b = static_cast<std::uint8_t>(fill.b > 9 ? fill.b - 10 : fill.b + 10);
    stack.fill(packColour(format, fill));
    stack.layer(display.surface(WorkSurface::Background), BlitKey::UseSourceKey);
  }
  stack.part(layers, display, PartLayerId::PartPicture1);
  stack.part(layers, display, PartLayerId::PartPicture2);
  // The character group and the foreground, each with its own
  // semi-transparency.
  stack.beginGroup(layers.characterGroup, mask);
  if (layers.shown(LayerId::Character))
    if (const Surface* frame = characterFrameSurface(layers, display)) stack.layer(*frame, BlitKey::UseSourceKey);
  stack.part(layers, display, PartLayerId::PartCharacter1);
  stack.part(layers, display, PartLayerId::PartCharacter2);
  stack.endGroup();
  if (layers.shown(LayerId::Foreground))
    if (const Surface* frame = foregroundFrameSurface(layers, display)) {
      stack.beginGroup(layers.foreground, mask);
      stack.layer(*frame, BlitKey::UseSourceKey);
      stack.endGroup();
    }
  // The highlight picture of a back-screen choice.
  if (layers.highlightShown) stack.layer(display.surface(WorkSurface::Overlay), BlitKey::UseSourceKey);
  // The frontmost layer, unless it holds a hidden narration page.
  if (layers.shown(LayerId::Front) && !options.narrationHidden) {
    if (options.dimBehind && layers.windowBacksTranslucent) stack.shade(3);
    stack.beginGroup(layers.front, mask);
    stack.layer(display.surface(WorkSurface::Front), BlitKey::UseSourceKey);
    stack.endGroup();
  }
  stack.draw(display.backSurface, top, scratch);
}

void composeLayers(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options) {
  refreshScrolledSurfaces(layers, display);
  Surface scratch(kScreenWidth, 1, display.pixelFormat);
  for (int top = 0; top < kScreenHeight; top += kBandRows) composeLayerBand(layers, display, options, top, scratch);
}

}  // namespace graphics
