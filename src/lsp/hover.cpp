// The words come from the command tables of docs/authoring.md (made into
// keyword_descriptions.inc when the program is built), the parameter lines
// from the keyword table's own rows, so both stay as the game has them.
#include "lsp/hover.h"

#include <array>
#include <utility>

#include "commands/keyword_table.h"
#include "lsp/text_positions.h"

namespace lsp {
namespace {

struct KeywordDescription {
  std::string_view keyword;
  std::string_view description;
};

constexpr KeywordDescription kDescriptions[] = {
#include "lsp/keyword_descriptions.inc"
};

std::string_view lineKindName(script::LineKind kind) {
  using script::LineKind;
  switch (kind) {
    case LineKind::Any: return "any line";
    case LineKind::Text: return "text";
    case LineKind::Number: return "number";
    case LineKind::NumericVariable: return "numeric variable";
    case LineKind::StringVariable: return "string variable";
    case LineKind::Label: return "label";
    case LineKind::Picture: return "picture file";
    case LineKind::Sound: return "sound file";
    case LineKind::Midi: return "MIDI file";
    case LineKind::Mp3: return "MP3 file";
    case LineKind::Movie: return "movie file";
    case LineKind::Scenario: return "scenario file";
    case LineKind::PictureFolder: return "picture folder";
    case LineKind::SoundFolder: return "sound folder";
    case LineKind::ScenarioFolder: return "scenario folder";
    case LineKind::MidiFolder: return "MIDI folder";
    case LineKind::Mp3Folder: return "MP3 folder";
    case LineKind::MovieFolder: return "movie folder";
  }
  return "line";
}

std::string_view describedAs(std::string_view keyword) {
  for (const KeywordDescription& entry : kDescriptions)
    if (entry.keyword == keyword) return entry.description;
  return {};
}

// The row the dispatcher would take the line for: the longest spelling the
// line begins with, else a spelling found anywhere in it.
const script::KeywordRow* rowOf(std::string_view line) {
  const script::KeywordRow* best = nullptr;
  for (const script::KeywordRow& row : dispatchTable()) {
    const std::string_view keyword = row.keyword;
    const bool begins = row.match == script::MatchKind::BeginsWith && line.starts_with(keyword);
    if (begins && (!best || keyword.size() > std::string_view(best->keyword).size())) best = &row;
  }
  if (best) return best;
  for (const script::KeywordRow& row : dispatchTable())
    if (row.match == script::MatchKind::ContainsText && line.find(row.keyword) != std::string_view::npos) return &row;
  return nullptr;
}

}  // namespace

std::string_view descriptionOf(const script::KeywordRow& row) {
  std::string_view description = describedAs(row.keyword);
  // Another spelling of the same row may be the one the tables show.
  for (const script::KeywordRow& sister : dispatchTable())
    if (description.empty() && row.row != 0 && sister.row == row.row) description = describedAs(sister.keyword);
  return description;
}

std::optional<Hover> hoverOf(std::string_view utf8Line) {
  const script::KeywordRow* row = rowOf(utf8Line);
  if (!row) return std::nullopt;
  const std::string_view description = descriptionOf(*row);
  std::string markdown = "**" + std::string(row->keyword) + "**";
  if (!description.empty()) markdown += ": " + std::string(description);
  if (!row->lines.empty()) {
    markdown += "\n\nLines below it:";
    for (std::size_t i = 0; i < row->lines.size(); ++i)
      markdown += (i == 0 ? " " : ", ") + std::string(lineKindName(row->lines[i].kind));
  }
  const int endColumn = row->match == script::MatchKind::BeginsWith ? utf16Length(row->keyword) : 0;
  return Hover{std::move(markdown), endColumn};
}

}  // namespace lsp
