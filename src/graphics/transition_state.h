// What a fade, an overlap or a wipe needs between its steps: the shade or
// blend level, the wipe's masks and step, and the new pictures waiting for
// the end of an overlap or a wipe.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace graphics {

// The layers a transition can change, in the order of its layer lines.
enum class TransitionLayer { Background, Character, Foreground, Front };
inline constexpr std::size_t kTransitionLayerCount = 4;
inline constexpr TransitionLayer kTransitionLayers[kTransitionLayerCount] = {
    TransitionLayer::Background, TransitionLayer::Character, TransitionLayer::Foreground, TransitionLayer::Front};

// "＃ワイプパターン" takes at most this many mask names.
inline constexpr std::size_t kWipeMaskLimit = 50;

// A new picture of a layer, already drawn the way it lands on the layer's
// surface: the mask colour everywhere, the picture at x, y.
struct PendingPicture {
  std::optional<Surface> picture;
  int x = 0;
  int y = 0;
};

struct TransitionState {
  // The running transition; each holds the scenario until it ends.
  bool fadeInRunning = false;
  bool fadeOutRunning = false;
  bool overlapRunning = false;
  bool wipeRunning = false;
  // The frame is shaded at `level`; stays on after a fade-out reached black.
  bool fadeActive = false;
  // Shade level of a fade (0 black to 4 unchanged) or step of an overlap (0 to 3).
  int level = 0;
  // The mask the running wipe shows; 0 shows none.
  int wipeStep = 0;
  // "＃ワイプパターン": the masks' picture names (Shift_JIS), in order.
  std::vector<std::string> wipeMaskNames;
  std::array<PendingPicture, kTransitionLayerCount> pending;

  PendingPicture& pendingFor(TransitionLayer layer) { return pending[static_cast<std::size_t>(layer)]; }
  const PendingPicture& pendingFor(TransitionLayer layer) const { return pending[static_cast<std::size_t>(layer)]; }

  // Every pending picture is dropped (its memory released) and every
  // position set to 0.
  void clearPending() { pending = {}; }

  template <typename Visitor>
  void forEachDumpedField(Visitor&& visit) const {
    visit("fadeActive", fadeActive);
    visit("transitionLevel", level);
    visit("wipeStep", wipeStep);
    visit("wipeMaskCount", static_cast<int>(wipeMaskNames.size()));
    const char* names[] = {"pendingBackground", "pendingCharacter", "pendingForeground", "pendingFront"};
    for (std::size_t layer = 0; layer < kTransitionLayerCount; ++layer)
      visit(names[layer], pending[layer].picture.has_value());
  }
};

}  // namespace graphics
