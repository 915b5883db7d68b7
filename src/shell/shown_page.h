// A page as the reading aids take it when it is shown: the display lines of
// the text page and, at a choice, one line per option; and how such a page
// joins the backlog's newest page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// An option of a choice as a line of its page (Shift_JIS): "→ " and the
// option as drawn.
std::string choiceOptionLine(std::string_view optionText);

enum class PageJoin {
  // The backlog holds it already: shown again, or shown with less.
  Kept,
  // The newest page grew into it: it takes the newest page's place.
  ReplacesNewest,
  // A page of its own after the newest.
  Added,
};

struct ShownPageJoin {
  PageJoin join = PageJoin::Added;
  // The lines before this one reached the text hook with the newest page.
  std::size_t firstNewLine = 0;
};

// `newestOfSamePage`: the backlog's newest page when it was taken from the
// same text page (or, like `shown`, from a choice alone); null otherwise.
ShownPageJoin joinShownPage(const std::vector<std::string>* newestOfSamePage, const std::vector<std::string>& shown);

}  // namespace shell
