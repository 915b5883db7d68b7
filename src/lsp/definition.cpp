// Names are whole lines, so the line under the cursor is the name whatever
// the column.
#include "lsp/definition.h"

#include <string>
#include <vector>

#include "assets/game_folder_resolver.h"
#include "core/cp932.h"
#include "lsp/scenario_game.h"
#include "lsp/text_positions.h"

namespace lsp {
namespace {

// The match is exact, byte for byte, and when a label occurs twice the first one in the file wins.
std::optional<Location> labelIn(const std::filesystem::path& path, std::string_view text, std::string_view name) {
  const std::vector<std::string_view> lines = splitLines(text);
  for (const int line : labelLines(lines))
    if (lines[static_cast<std::size_t>(line)] == name) return Location{path, line, utf16Length(name)};
  return std::nullopt;
}

// The scenario file a line names, as the game finds it.
std::optional<std::filesystem::path> scenarioNamed(const assets::GameFolderResolver& folder, std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Documents hold UTF-8, while the resolver looks names up in Shift-JIS.
  const std::optional<std::filesystem::path> file = folder.find(core::utf8ToShiftJis(name));
  if (!file) return std::nullopt;
  std::string extension = file->extension().string();
  // Only ASCII capitals are lowered, enough for .TXT or .St1 to pass the test below.
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::error_code error;
  if ((extension != ".txt" && extension != ".st1") || !std::filesystem::is_regular_file(*file, error))
    return std::nullopt;
  // Normalised like the path of an open document, so the two can be compared.
  return file->lexically_normal();
}

}  // namespace

// The lookups run from near to far: a label in this document, a scenario file, then a label in the
// file named one line above. A name that is both a label here and a file therefore leads to the
// label.
std::optional<Location> definitionAt(const DocumentStore& documents, const Document& document, int line) {
  const std::vector<std::string_view> lines = splitLines(document.text);
  if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return std::nullopt;
  const std::string_view name = lines[static_cast<std::size_t>(line)];
  if (name.empty()) return std::nullopt;
  if (std::optional<Location> label = labelIn(document.path, document.text, name)) return label;
  const std::optional<std::filesystem::path> folder = gameFolderOf(document.path);
  if (!folder) return std::nullopt;
  const assets::GameFolderResolver resolver(*folder);
  if (const std::optional<std::filesystem::path> file = scenarioNamed(resolver, name)) return Location{*file, 0, 0};
  // "＃別シナリオラベル" / file / label: the label is the called file's.
  if (line == 0) return std::nullopt;
  const std::optional<std::filesystem::path> called =
      scenarioNamed(resolver, lines[static_cast<std::size_t>(line) - 1]);
  if (!called) return std::nullopt;
  return labelIn(*called, scenarioText(documents, *called), name);
}

}  // namespace lsp
