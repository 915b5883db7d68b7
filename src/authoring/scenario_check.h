// The static check of one loaded scenario: every line is taken in the order
// of the file, the way the interpreter would meet it when the scenario runs
// from top to bottom, and what the interpreter would report without playing
// is collected as findings.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_resolver.h"
#include "authoring/finding.h"
#include "commands/keyword_table.h"
#include "script/scenario_store.h"
#include "vars/variable_table.h"

namespace authoring {

// A name in a scenario line that names a file: where the packer rewrites it.
struct FileReference {
  int line = 0;  // 0-based line of the store
  std::size_t offset = 0;
  std::size_t length = 0;
  assets::AssetKind kind = assets::AssetKind::Scenario;  // pictures: BitmapPicture
  std::string fileName;  // the file it names, with folder and extension; empty when missing
};

// A sub-scenario or right-click scenario named by a scenario.
struct ScenarioCall {
  std::string fileName;  // as the game opens it (folder + name + extension)
  std::string label;     // the label it is called at; empty for none
  std::string callerFile;
  int callerLine = 0;  // 1-based line of the label (or name) line
};

// What stays from one scenario to the next, as it does while a game runs:
// the asset folders, the variables declared so far and whether a save or
// load has been met.
struct CheckContext {
  assets::AssetResolver assets;
  std::unique_ptr<vars::VariableTable> numeric = std::make_unique<vars::VariableTable>();
  std::unique_ptr<vars::StringVariableTable> strings = std::make_unique<vars::StringVariableTable>();
  bool saveLoadUsed = false;
  Findings findings;
  std::vector<ScenarioCall> calls;
  // The rows a line is looked up in, as the dispatcher walks them.
  std::span<const script::KeywordRow> keywords = dispatchTable();
};

// Checks the lines of `store`, loaded from `fileName`. The names of files in
// its lines are added to `references`.
void checkScenario(const script::ScenarioStore& store, std::string_view fileName, CheckContext& context,
                   std::vector<FileReference>& references);

}  // namespace authoring
