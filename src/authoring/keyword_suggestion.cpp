// Folding and a prefix edit distance over the keyword table.
#include "authoring/keyword_suggestion.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/cp932.h"

namespace authoring {
namespace {

// U+FF61 ... U+FF9F in full-width form; the two sound marks are joined to
// the kana before them.
constexpr std::u32string_view kHalfWidthKana =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリ"
    U"ルレロワン゛゜";
static_assert(kHalfWidthKana.size() == U'ﾟ' - U'｡' + 1);
constexpr std::u32string_view kVoiceable = U"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u32string_view kSemiVoiceable = U"ハヒフヘホ";

char32_t foldCharacter(char32_t c) {
  if (c >= U'！' && c <= U'～') c = c - U'！' + U'!';
  if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  if (c >= U'ぁ' && c <= U'ゖ') c = c - U'ぁ' + U'ァ';
  switch (c) {
    case U'　': return U' ';
    case U'-':
    case U'―':
    case U'‐':
    case U'−': return U'ー';
    case U'擬': return U'疑';
    case U'一': return U'1';
    default: return c;
  }
}

// How far a slip may go for a keyword of `length` folded characters after
// its "＃": none for one character, where every change makes another word.
std::size_t allowedDistance(std::size_t length) {
  if (length <= 1) return 0;
  return length <= 4 ? 1 : 2;
}

// The least edit distance between `keyword` and any beginning of `text`.
std::size_t prefixDistance(std::u32string_view keyword, std::u32string_view text) {
  text = text.substr(0, keyword.size() + allowedDistance(keyword.size()));
  std::vector<std::size_t> previous(text.size() + 1);
  std::vector<std::size_t> current(text.size() + 1);
  for (std::size_t j = 0; j <= text.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= keyword.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= text.size(); ++j) {
      const std::size_t change = previous[j - 1] + (keyword[i - 1] == text[j - 1] ? 0 : 1);
      current[j] = std::min({change, previous[j] + 1, current[j - 1] + 1});
    }
    std::swap(previous, current);
  }
  return *std::min_element(previous.begin(), previous.end());
}

// The folded text after its leading "#"; none when it has no such sign.
std::optional<std::u32string> foldedCommand(std::string_view sjisText) {
  std::u32string folded = foldSpelling(core::shiftJisToCodePoints(sjisText));
  if (folded.empty() || folded[0] != U'#') return std::nullopt;
  folded.erase(0, 1);
  return folded;
}

struct Candidate {
  const std::u32string* folded;
  std::size_t distance;
  const char* keyword;
};

}  // namespace

std::u32string foldSpelling(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text) {
    if (c >= U'｡' && c <= U'ﾟ') c = kHalfWidthKana[c - U'｡'];
    if ((c == U'゛' || c == U'゜') && !out.empty()) {
      const std::u32string_view bases = c == U'゛' ? kVoiceable : kSemiVoiceable;
      if (bases.find(out.back()) != std::u32string_view::npos) {
        out.back() += c == U'゛' ? 1 : 2;
        continue;
      }
      if (c == U'゛' && out.back() == U'ウ') {
        out.back() = U'ヴ';
        continue;
      }
    }
    out.push_back(foldCharacter(c));
  }
  return out;
}

// Rows outside the numbering are told apart by their keyword.
KeywordSuggester::KeywordSuggester(std::span<const script::KeywordRow> rows) {
  for (const script::KeywordRow& row : rows) {
    if (row.match != script::MatchKind::BeginsWith) continue;
    std::optional<std::u32string> folded = foldedCommand(core::sjis(row.keyword));
    if (!folded) continue;
    spellings_.push_back(
        {std::move(*folded), row.row == 0 ? std::string(row.keyword) : std::to_string(row.row), row.keyword});
  }
}

std::vector<std::string> KeywordSuggester::nearest(std::string_view line) const {
  const std::optional<std::u32string> body = foldedCommand(line);
  if (!body) return {};
  // The nearest spelling of each row.
  std::map<std::string_view, Candidate> nearestOfRow;
  for (const Spelling& spelling : spellings_) {
    const std::size_t distance = prefixDistance(spelling.folded, *body);
    if (distance > allowedDistance(spelling.folded.size())) continue;
    const auto found = nearestOfRow.find(spelling.row);
    if (found == nearestOfRow.end() || distance < found->second.distance)
      nearestOfRow.insert_or_assign(spelling.row, Candidate{&spelling.folded, distance, spelling.keyword});
  }
  std::vector<Candidate> best;
  for (const auto& [row, candidate] : nearestOfRow) {
    if (!best.empty() && candidate.distance > best[0].distance) continue;
    if (!best.empty() && candidate.distance < best[0].distance) best.clear();
    best.push_back(candidate);
  }
  // Of a keyword and a longer one it begins, the longer is the one the
  // dispatcher would take.
  std::vector<Candidate> kept;
  for (const Candidate& shorter : best)
    if (std::none_of(best.begin(), best.end(), [&shorter](const Candidate& longer) {
          return longer.folded->size() > shorter.folded->size() && longer.folded->starts_with(*shorter.folded);
        }))
      kept.push_back(shorter);
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Candidate& a, const Candidate& b) { return a.folded->size() > b.folded->size(); });
  constexpr std::size_t kMostNamed = 3;
  std::vector<std::string> keywords;
  for (const Candidate& candidate : kept)
    if (keywords.size() < kMostNamed) keywords.emplace_back(candidate.keyword);
  return keywords;
}

bool beginsWithSlipOf(std::string_view line, std::string_view keywordUtf8) {
  const std::optional<std::u32string> body = foldedCommand(line);
  const std::optional<std::u32string> keyword = foldedCommand(core::sjis(keywordUtf8));
  return body && keyword && prefixDistance(*keyword, *body) <= allowedDistance(keyword->size());
}

}  // namespace authoring
