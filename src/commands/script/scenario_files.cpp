// File names of sub-scenarios and the right-click scenario.
#include "commands/script/scenario_files.h"

#include "commands/engine.h"

namespace script {

std::optional<std::string> scenarioFileName(const Engine& engine, std::string_view name) {
  std::string fileName = engine.assets.assetPath(assets::AssetKind::Scenario, name);
  // The limit is on the whole path, folder and extension included, and exactly kCapacity bytes
  // still pass; callers must test for nothing before using the result.
  if (fileName.size() > FileNameSlot::kCapacity) return std::nullopt;
  return fileName;
}

bool isScenarioFile(const Engine& engine, std::string_view fileName) {
  return engine.assets.gameFolder.isFile(fileName);
}

}  // namespace script
