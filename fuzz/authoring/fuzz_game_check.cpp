// Fuzzes the game checker's line walk: arbitrary bytes are loaded as a
// scenario (plain and unscrambled) and every line is checked, with the
// variables declared so far kept from one input to the next.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "authoring/scenario_check.h"
#include "script/labels.h"
#include "script/scenario_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static authoring::CheckContext context = [] {
    authoring::CheckContext made;
    made.assets.gameFolder = assets::GameFolderResolver(std::filesystem::temp_directory_path());
    return made;
  }();
  static auto store = std::make_unique<script::ScenarioStore>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::optional<std::uint8_t> key : {std::optional<std::uint8_t>(), std::optional<std::uint8_t>(0x55)}) {
    store->clear();
    if (script::splitScenarioText(bytes, key, *store).status != script::SplitStatus::Loaded) continue;
    script::normaliseMarkers(*store);
    script::indexLabels(*store);
    std::vector<authoring::FileReference> references;
    authoring::checkScenario(*store, "start.txt", context, references);
    context.findings.clear();
    context.calls.clear();
  }
  return 0;
}
