// The file of every scenario level and where each caller continues.
#pragma once

#include <array>

#include "core/text_slot.h"

namespace script {

inline constexpr int kCallLevels = 1002;
using FileNameSlot = core::TextSlot<210>;

struct ScenarioCallStack {
  int depth = 0;
  // File name of each level as used to open it; level 0 is the start scenario.
  std::array<FileNameSlot, kCallLevels> fileNames{};
  // For each level below depth: the caller continues at returnLines[level] + 1.
  std::array<int, kCallLevels - 1> returnLines{};
  bool rightClickScenarioSet = false;
  FileNameSlot rightClickScenarioPath;
  bool inRightClickScenario = false;
  int rightClickEntryDepth = 0;

  // What a failed call puts back.
  struct Position {
    int depth;
    bool inRightClickScenario;
    int rightClickEntryDepth;
  };
  Position position() const { return {depth, inRightClickScenario, rightClickEntryDepth}; }
  void restore(const Position& saved) {
    depth = saved.depth;
    inRightClickScenario = saved.inRightClickScenario;
    rightClickEntryDepth = saved.rightClickEntryDepth;
  }

  // The file of the level being executed (empty for a depth out of range).
  std::string_view currentFileName() const {
    if (depth < 0 || depth >= kCallLevels) return {};
    return fileNames[static_cast<std::size_t>(depth)].view();
  }
};

}  // namespace script
