/*
 * Finds a scenario's game folder by walking up from the file, and supplies the labels and text of
 * its scenarios. Text comes from the open documents first, so unsaved edits count before the disk.
 */
#include "lsp/scenario_game.h"

#include "assets/file_reader.h"
#include "core/cp932.h"
#include "lsp/text_positions.h"

namespace lsp {
namespace {

// A scenario stands in its game's folder or a few folders below it.
constexpr int kFoldersUp = 4;
// More than the largest scenario the game loads.
constexpr std::size_t kScenarioReadBytes = 2 * 1024 * 1024;

}  // namespace

std::optional<std::filesystem::path> gameFolderOf(const std::filesystem::path& scenario) {
  std::error_code error;
  std::filesystem::path folder = scenario.parent_path();
  // Looks in at most five folders, the scenario's own and four above. A relative path ends in an
  // empty folder and a root is its own parent; both stop the search.
  for (int up = 0; up <= kFoldersUp && !folder.empty(); ++up) {
    if (std::filesystem::is_regular_file(folder / "start.txt", error) ||
        std::filesystem::is_regular_file(folder / "start.st1", error))
      return folder;
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

std::vector<int> labelLines(const std::vector<std::string_view>& lines) {
  std::vector<int> labels;
  for (std::size_t line = 1; line < lines.size(); ++line)
    if (lines[line - 1].starts_with("＃ラベル") && !lines[line].empty()) labels.push_back(static_cast<int>(line));
  return labels;
}

std::string scenarioText(const DocumentStore& documents, const std::filesystem::path& path) {
  // Paths are compared as written, so path must be normalised like the stored ones.
  for (const auto& [uri, document] : documents)
    if (document.path == path) return document.text;
  const assets::FileRead file = assets::readRegularFile(assets::hostFileCalls(), path, kScenarioReadBytes);
  return file.status == assets::ReadStatus::Read ? core::shiftJisToUtf8(file.bytes) : std::string();
}

std::string displayName(const std::filesystem::path& name) {
  const std::string bytes = name.string();
  return isUtf8(bytes) ? bytes : core::shiftJisToUtf8(bytes);
}

}  // namespace lsp
