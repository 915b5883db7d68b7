// File names of sub-scenarios and the right-click scenario.
#include "script/scenario_files.h"

#include <filesystem>

#include "engine.h"

namespace script {

// Builds a scenario's file name and tests that the file exists. The ending is added before the
// length test, so packed names have four bytes less room.
std::optional<std::string> scenarioFileName(const Engine& engine, std::string_view name) {
  std::string fileName(engine.assets.scenarioFolder.view());
  fileName += name;
  if (engine.shell.packedMode) fileName += ".st1";
  if (fileName.size() > FileNameSlot::kCapacity) return std::nullopt;
  return fileName;
}

bool isScenarioFile(const Engine& engine, std::string_view fileName) {
  std::optional<std::filesystem::path> path = engine.assets.hostPath(fileName);
  std::error_code error;
  // With the error code a failed query gives false instead of throwing.
  return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace script
