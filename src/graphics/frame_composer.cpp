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

// Sorted, without repeats: the first `count` of `values`.
template <std::size_t Size>
int sortedCuts(std::array<int, Size>& values, int count) {
  std::sort(values.begin(), values.begin() + count);
  return static_cast<int>(std::unique(values.begin(), values.begin() + count) - values.begin());
}

}  // namespace

void LayerStack::cutRows(int width) {
  cutCount_ = 0;
  cuts_[static_cast<std::size_t>(cutCount_++)] = 0;
  cuts_[static_cast<std::size_t>(cutCount_++)] = width;
  for (int index = 0; index < count_; ++index) {
    const Step& step = steps_[static_cast<std::size_t>(index)];
    if (step.kind != StepKind::Layer) continue;
    cuts_[static_cast<std::size_t>(cutCount_++)] = std::clamp(step.from, 0, width);
    cuts_[static_cast<std::size_t>(cutCount_++)] = std::clamp(step.to, 0, width);
  }
  cutCount_ = sortedCuts(cuts_, cutCount_);
}

void LayerStack::plan(int row, int bytesPerPixel) {
  passes_.clear();
  planned_.clear();
  plannedPitches_.clear();
  plannedSources_.clear();
  // The plan holds until a layer starts or ends.
  planEnd_ = top_ + rows_;
  for (int index = 0; index < count_; ++index) {
    const Step& step = steps_[static_cast<std::size_t>(index)];
    if (step.kind != StepKind::Layer) continue;
    if (step.rowFrom > row) planEnd_ = std::min(planEnd_, step.rowFrom);
    if (step.rowTo > row) planEnd_ = std::min(planEnd_, step.rowTo);
  }
  // Runs of fills and layers are stacked at once, stretch by stretch; groups
  // and shading stand between them.
  bool intoScratch = false;
  RowBase start;
  int first = 0;
  for (int index = 0; index <= count_; ++index) {
    const StepKind kind = index < count_ ? steps_[static_cast<std::size_t>(index)].kind : StepKind::Shade;
    if (kind == StepKind::Fill || kind == StepKind::Layer) continue;
    for (int cut = 0; cut + 1 < cutCount_; ++cut) {
      const int left = cuts_[static_cast<std::size_t>(cut)];
      const int right = cuts_[static_cast<std::size_t>(cut + 1)];
      Pass pass{.intoScratch = intoScratch,
                .left = left,
                .width = right - left,
                .base = start,
                .firstLayer = planned_.size()};
      for (int layer = first; layer < index; ++layer) {
        const Step& step = steps_[static_cast<std::size_t>(layer)];
        if (step.kind == StepKind::Fill) {
          pass.base = RowBase{.kind = RowBase::Kind::Fill, .fill = step.pixel};
          dropPlannedFrom(pass.firstLayer);
          continue;
        }
        // The cuts fall on every layer's edges: a stretch, and the rows of
        // the plan, lie inside a layer or outside it.
        if (row < step.rowFrom || row >= step.rowTo || left < step.from || right > step.to) continue;
        const std::size_t column = static_cast<std::size_t>(left + step.columnShift);
        const std::uint8_t* pixels =
            step.source->row(row - step.rowShift) + column * static_cast<std::size_t>(bytesPerPixel);
        if (step.keyed) {
          planned_.push_back(KeyedRow{pixels, step.pixel});
          plannedPitches_.push_back(step.source->pitch());
          plannedSources_.push_back(PlannedSource{step.source, row - step.rowShift, static_cast<int>(column)});
        } else {
          pass.base = RowBase{.kind = RowBase::Kind::Pixels, .pixels = pixels};
          pass.basePitch = step.source->pitch();
          dropPlannedFrom(pass.firstLayer);
        }
      }
      pass.layerCount = planned_.size() - pass.firstLayer;
      if (pass.base.kind != RowBase::Kind::Destination || pass.layerCount > 0) passes_.push_back(pass);
    }
    first = index + 1;
    if (index == count_) break;
    const Step& step = steps_[static_cast<std::size_t>(index)];
    switch (kind) {
      case StepKind::GroupBegin:
        intoScratch = true;
        start = RowBase{.kind = RowBase::Kind::Fill, .fill = step.pixel};
        break;
      case StepKind::GroupEnd:
        passes_.push_back(Pass{.kind = Pass::Kind::Blend, .base = {}, .amount = step.amount, .pixel = step.pixel});
        intoScratch = false;
        start = RowBase{};
        break;
      default: passes_.push_back(Pass{.kind = Pass::Kind::Shade, .base = {}, .amount = step.amount}); break;
    }
  }
}

void LayerStack::dropPlannedFrom(std::size_t first) {
  planned_.resize(first);
  plannedPitches_.resize(first);
  plannedSources_.resize(first);
}

void LayerStack::stackShownLayers(std::uint8_t* out, const Pass& pass, int bytesPerPixel) {
  // Each layer's stretch between its first and last pixel other than its
  // key, in the pass's columns; outside it the layer lets everything below
  // show, so the pass is cut at those edges and each piece stacks only the
  // layers that cover it.
  std::array<Surface::ColumnSpan, kMaxSteps>& spans = contentSpans_;
  std::array<int, kMaxSteps* 2 + 2>& cuts = contentCuts_;
  int cutCount = 0;
  cuts[static_cast<std::size_t>(cutCount++)] = 0;
  for (std::size_t index = 0; index < pass.layerCount; ++index) {
    const std::size_t layer = pass.firstLayer + index;
    const PlannedSource& source = plannedSources_[layer];
    const Surface::ColumnSpan content = source.surface->keyedContent(source.row, planned_[layer].key);
    Surface::ColumnSpan& span = spans[index];
    span = {std::clamp(content.first - source.column, 0, pass.width),
            std::clamp(content.end - source.column, 0, pass.width)};
    if (span.first >= span.end) continue;
    if (span.first > 0) cuts[static_cast<std::size_t>(cutCount++)] = span.first;
    if (span.end < pass.width) cuts[static_cast<std::size_t>(cutCount++)] = span.end;
  }
  cuts[static_cast<std::size_t>(cutCount++)] = pass.width;
  // A handful of edges, most often none between the ends: sorted by
  // insertion, each value held while the larger ones move up.
  for (int at = 2; at < cutCount; ++at) {
    const int value = cuts[static_cast<std::size_t>(at)];
    int to = at;
    for (; to > 0 && cuts[static_cast<std::size_t>(to - 1)] > value; --to)
      cuts[static_cast<std::size_t>(to)] = cuts[static_cast<std::size_t>(to - 1)];
    cuts[static_cast<std::size_t>(to)] = value;
  }
  const auto bytes = [bytesPerPixel](int pixels) { return static_cast<std::size_t>(pixels * bytesPerPixel); };
  std::array<KeyedRow, kMaxSteps>& shown = shownLayers_;
  for (int cut = 0; cut + 1 < cutCount; ++cut) {
    const int left = cuts[static_cast<std::size_t>(cut)];
    const int right = cuts[static_cast<std::size_t>(cut + 1)];
    if (left == right) continue;
    std::size_t shownCount = 0;
    for (std::size_t index = 0; index < pass.layerCount; ++index) {
      if (spans[index].first > left || spans[index].end < right) continue;
      const KeyedRow& layer = planned_[pass.firstLayer + index];
      shown[shownCount++] = KeyedRow{layer.pixels + bytes(left), layer.key};
    }
    RowBase base = pass.base;
    if (base.pixels) base.pixels += bytes(left);
    stackKeyedRow(out + bytes(left), base, std::span<const KeyedRow>(shown.data(), shownCount), right - left,
                  bytesPerPixel);
  }
}

void LayerStack::drawRow(Surface& destination, int y, Surface& scratch) {
  if (nextRow_ >= top_ + rows_) return;
  const int bytesPerPixel = destination.format().bytesPerPixel;
  if (cutCount_ == 0) cutRows(destination.width());
  if (nextRow_ >= planEnd_) plan(nextRow_, bytesPerPixel);
  // A row outside the destination is passed over, and the next call draws
  // the row after it.
  const bool inside = y >= 0 && y < destination.height();
  std::uint8_t* const rows[2] = {inside ? destination.row(y) : nullptr, scratch.row(0)};
  for (const Pass& pass : inside ? std::span<const Pass>(passes_) : std::span<const Pass>()) {
    switch (pass.kind) {
      case Pass::Kind::Stack:
        stackShownLayers(rows[pass.intoScratch ? 1 : 0] + static_cast<std::size_t>(pass.left * bytesPerPixel), pass,
                         bytesPerPixel);
        break;
      case Pass::Kind::Blend: blendSurface(destination, y, scratch, pass.amount, pass.pixel); break;
      case Pass::Kind::Shade: shadeRect(destination, Rect{0, y, destination.width(), 1}, pass.amount); break;
    }
  }
  // On to the next row of every layer, while the plan holds (past it the
  // pointers could leave their surfaces).
  if (++nextRow_ >= planEnd_) return;
  for (std::size_t layer = 0; layer < planned_.size(); ++layer) {
    planned_[layer].pixels += plannedPitches_[layer];
    ++plannedSources_[layer].row;
  }
  for (Pass& pass : passes_)
    if (pass.base.pixels) pass.base.pixels += pass.basePitch;
}

void LayerStack::draw(Surface& destination, int at, Surface& scratch) {
  for (int row = 0; row < rows_; ++row) drawRow(destination, at + row, scratch);
}

void LayerStack::describe(std::vector<std::uint64_t>& words) const {
  const auto pair = [](int high, int low) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32 | static_cast<std::uint32_t>(low);
  };
  words.clear();
  words.push_back(pair(top_, rows_));
  for (int index = 0; index < count_; ++index) {
    const Step& step = steps_[static_cast<std::size_t>(index)];
    const Surface::ContentMark mark = step.source ? step.source->contentMark() : Surface::ContentMark{};
    words.insert(words.end(),
                 {pair(static_cast<int>(step.kind), step.keyed), pair(step.amount, static_cast<int>(step.pixel)),
                  reinterpret_cast<std::uintptr_t>(step.source), mark.identity, mark.version,
                  pair(step.columnShift, step.rowShift), pair(step.from, step.to), pair(step.rowFrom, step.rowTo)});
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

LayerStack layerBand(const LayerState& layers, const DisplayContext& display, const LayerFrameOptions& options,
                     int top) {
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
  return stack;
}

void composeLayers(const LayerState& layers, DisplayContext& display, const LayerFrameOptions& options) {
  refreshScrolledSurfaces(layers, display);
  Surface scratch(kScreenWidth, 1, display.pixelFormat);
  for (int top = 0; top < kScreenHeight; top += kBandRows)
    layerBand(layers, display, options, top).draw(display.backSurface, top, scratch);
}

}  // namespace graphics
