// The commands an unknown command line was probably meant to be: the
// keywords nearest to it by edit distance, with the spellings that authors
// mix up (full-width and half-width forms, hiragana and katakana, kanji
// variants) counted as the same.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/keyword_row.h"

namespace authoring {

// The folded form that is compared: full-width ASCII as ASCII with letters
// in lower case, the ideographic blank as a blank, hiragana and half-width
// katakana as katakana, the long-vowel marks and dashes as one, and the
// kanji variants the keyword table spells both ways (疑 and 擬, 一 and 1).
std::u32string foldSpelling(std::u32string_view text);

// The folded spellings of a keyword table, folded once for every line asked.
class KeywordSuggester {
 public:
  explicit KeywordSuggester(std::span<const script::KeywordRow> rows);

  // The keywords (UTF-8, one spelling a row) nearest to the Shift_JIS
  // command line `line`, which begins with "＃" or "#": a keyword is compared
  // with the beginning of the line, as the dispatcher matches it. Nearest
  // first; empty when none is near enough to be a likely slip.
  std::vector<std::string> nearest(std::string_view line) const;

 private:
  struct Spelling {
    std::u32string folded;  // after the leading "#"
    std::string row;        // spellings of one row share it
    const char* keyword;
  };
  std::vector<Spelling> spellings_;
};

// The Shift_JIS line begins with a slip of the UTF-8 keyword, near enough
// for KeywordSuggester::nearest to name it (or with the keyword in another folding).
bool beginsWithSlipOf(std::string_view line, std::string_view keywordUtf8);

}  // namespace authoring
