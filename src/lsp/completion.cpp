// Variables are found in the declaration blocks of the document and of the
// start scenario, where games declare them; files in the game folder and
// the folders below it, named as scenarios name them ("絵\bg01.bmp").
#include "lsp/completion.h"

#include <set>

#include "commands/keyword_table.h"
#include "lsp/hover.h"
#include "lsp/scenario_game.h"
#include "lsp/text_positions.h"

namespace lsp {
namespace {

// The folder walk stops here: completion must stay quick in a large folder.
constexpr int kMaxFiles = 2000;
constexpr int kMaxFolderDepth = 3;

void addVariables(std::string_view text, std::set<std::string>& names) {
  bool inBlock = false;
  for (std::string_view line : splitLines(text)) {
    if (line.starts_with("＃変数宣言")) {
      inBlock = true;
      continue;
    }
    if (line.empty()) inBlock = false;
    if (!inBlock || line.starts_with("＃")) continue;
    // An array's size follows its name: "カード［52］".
    const std::size_t size = std::min(line.find("［"), line.find('['));
    names.emplace(line.substr(0, size));
  }
}

void addFiles(const std::filesystem::path& folder, std::vector<CompletionItem>& items) {
  std::error_code error;
  std::filesystem::recursive_directory_iterator walk(folder, error);
  int files = 0;
  for (const std::filesystem::recursive_directory_iterator end; !error && walk != end && files < kMaxFiles;
       walk.increment(error)) {
    if (walk.depth() >= kMaxFolderDepth) walk.disable_recursion_pending();
    if (!walk->is_regular_file(error)) continue;
    std::string name;
    for (const std::filesystem::path& part : walk->path().lexically_relative(folder))
      name += (name.empty() ? "" : "\\") + displayName(part);
    items.push_back({std::move(name), CompletionKind::File, "file of the game folder"});
    ++files;
  }
}

}  // namespace

std::vector<CompletionItem> complete(const DocumentStore& documents, const Document& document) {
  std::vector<CompletionItem> items;
  for (const script::KeywordRow& row : dispatchTable()) {
    const std::string_view description = descriptionOf(row);
    items.push_back({row.keyword, CompletionKind::Keyword, description.empty() ? "command" : std::string(description)});
  }
  const std::vector<std::string_view> lines = splitLines(document.text);
  for (const int line : labelLines(lines))
    items.push_back({std::string(lines[static_cast<std::size_t>(line)]), CompletionKind::Reference, "label"});
  std::set<std::string> variables;
  addVariables(document.text, variables);
  if (const std::optional<std::filesystem::path> folder = gameFolderOf(document.path)) {
    addVariables(scenarioText(documents, *folder / "start.txt"), variables);
    addFiles(*folder, items);
  }
  for (const std::string& name : variables) items.push_back({name, CompletionKind::Variable, "variable"});
  return items;
}

}  // namespace lsp
