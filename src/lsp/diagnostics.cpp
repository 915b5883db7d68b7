/*
 * Checks the whole game around a document and turns the findings that belong to it into marks on
 * its lines. Findings carry file names as the game writes them, so each name is resolved in the
 * game folder and compared with the document's normalised path. Texts go to the checker in
 * Shift-JIS and its messages come back to UTF-8.
 */
#include "lsp/diagnostics.h"

#include <algorithm>

#include "assets/game_folder_resolver.h"
#include "authoring/game_check.h"
#include "core/cp932.h"
#include "lsp/scenario_game.h"
#include "lsp/text_positions.h"

namespace lsp {

std::vector<Diagnostic> diagnose(const DocumentStore& documents, const Document& document) {
  const std::vector<std::string_view> lines = splitLines(document.text);
  const std::optional<std::filesystem::path> folder = gameFolderOf(document.path);
  if (!folder)
    return {{0, utf16Length(lines.front()), "no start scenario (start.txt or start.st1) in this folder or above it"}};
  authoring::EditedTexts edited;
  for (const auto& [uri, open] : documents) edited.emplace(open.path, core::utf8ToShiftJis(open.text));
  const std::optional<authoring::GameCheck> check = authoring::checkGame(*folder, {}, edited);
  if (!check) return {};
  const assets::GameFolderResolver resolver(*folder);
  std::vector<Diagnostic> diagnostics;
  const bool reached = std::any_of(check->scenarios.begin(), check->scenarios.end(),
                                   [&resolver, &document](const authoring::CheckedScenario& scenario) {
                                     const std::optional<std::filesystem::path> file = resolver.find(scenario.fileName);
                                     return file && file->lexically_normal() == document.path;
                                   });
  // The note is added without returning, so any findings for this file still follow it.
  if (!reached)
    diagnostics.push_back({0, utf16Length(lines.front()),
                           "not checked: the start scenario does not reach this file through ＃別シナリオ or "
                           "＃右クリックシナリオ",
                           Severity::Information});
  for (const authoring::Finding& finding : check->findings) {
    const std::optional<std::filesystem::path> file = resolver.find(finding.file);
    if (!file || file->lexically_normal() != document.path) continue;
    // Finding lines count from 1 and are clamped to the document: with 3 lines, 9 becomes index 2
    // and 0 becomes index 0.
    const int line = std::max(0, std::min(finding.line - 1, static_cast<int>(lines.size()) - 1));
    std::string message = core::shiftJisToUtf8(finding.message);
    if (!finding.detail.empty()) message += ": " + core::shiftJisToUtf8(finding.detail);
    // The gloss is appended without conversion, unlike the message and detail.
    if (!finding.gloss.empty()) message += " (" + finding.gloss + ")";
    diagnostics.push_back({line, utf16Length(lines[static_cast<std::size_t>(line)]), std::move(message)});
  }
  return diagnostics;
}

}  // namespace lsp
