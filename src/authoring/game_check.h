// The checker over a whole game: every scenario reachable from the start
// scenario, by the sub-scenario and right-click scenario names in its lines,
// in plain and packed games alike.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/scrambling.h"
#include "authoring/finding.h"
#include "authoring/scenario_check.h"

namespace authoring {

struct CheckedScenario {
  std::string fileName;  // Shift_JIS, as the game opens it
  std::vector<FileReference> references;
  // Of the bytes the check read: the packer rewrites the references only in
  // those same bytes.
  std::size_t textHash = 0;
};

struct GameCheck {
  bool packed = false;
  Findings findings;
  // In the order they were reached, the start scenario first.
  std::vector<CheckedScenario> scenarios;
};

// Scenario texts (Shift_JIS) that stand in for the files on disk, by the
// path the game folder finds them at: an editor's unsaved documents.
using EditedTexts = std::map<std::filesystem::path, std::string>;

// Nothing when the folder holds neither "start.st1" nor "start.txt".
std::optional<GameCheck> checkGame(const std::filesystem::path& folder, const assets::ScrambleKeys& keys,
                                   const EditedTexts& edited = {});

}  // namespace authoring
