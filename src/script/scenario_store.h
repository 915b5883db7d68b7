// The one scenario being executed: fixed line slots filled by the loader.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/text_slot.h"

namespace script {

inline constexpr int kStoreLineSlots = 5000;
// A file may hold this many line breaks minus one.
inline constexpr int kMaxLoadedLines = 4500;
// Longest line in bytes after tabs are dropped.
inline constexpr int kMaxLineBytes = 94;

// 105 bytes: the slot size is shared with string variable values.
using ScenarioLine = core::TextSlot<105>;

// The name lines of the labels by name, in an open-addressed table of line
// indexes; indexLabels (script/labels.h) fills it when a scenario is loaded.
struct LabelIndex {
  // A power of two above the line slots, so it never fills.
  static constexpr std::size_t kSlots = 8192;
  std::array<std::int16_t, kSlots> nameLines;  // -1: free

  LabelIndex() { clear(); }
  void clear() { nameLines.fill(-1); }
};

struct ScenarioStore {
  std::array<ScenarioLine, kStoreLineSlots> lines{};
  // Line breaks read + 3: every scenario ends with two empty lines.
  int lineCount = 0;
  LabelIndex labels;

  // An index outside the slots reads as an empty line.
  std::string_view line(int index) const {
    if (index < 0 || index >= kStoreLineSlots) return {};
    return lines[static_cast<std::size_t>(index)].view();
  }
  void clear() {
    for (auto& slot : lines) slot.clear();
    labels.clear();
  }
};

}  // namespace script
