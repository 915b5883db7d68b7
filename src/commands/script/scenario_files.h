// File names of sub-scenarios and the right-click scenario as scenarios
// name them, and the test whether such a file exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Engine;

namespace script {

// The scenario folder + `name` + the scenario extension (".st1" in packed
// mode, none in plain mode, where names carry their own). Nothing when the
// result would not fit a call-stack file name slot.
std::optional<std::string> scenarioFileName(const Engine& engine, std::string_view name);

// The name is a file (not a folder) inside the game folder.
bool isScenarioFile(const Engine& engine, std::string_view fileName);

}  // namespace script
