// A shown page joining the backlog's newest page: kept when the backlog
// holds it already, in the newest page's place when that only grew into it,
// added otherwise; and the first line the text hook has not written.
#include "shell/shown_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cp932.h"

namespace shell {
namespace {

using Page = std::vector<std::string>;

TEST(ShownPage, JoinsTheNewestPageOfTheSameTextPage) {
  struct Case {
    const char* name;
    std::optional<Page> newestOfSamePage;
    Page shown;
    PageJoin join;
    std::size_t firstNewLine;
  };
  const Case cases[] = {
      {"another text page", std::nullopt, {"a"}, PageJoin::Added, 0},
      {"the same lines again", Page{"a", "b"}, {"a", "b"}, PageJoin::Kept, 2},
      {"fewer lines: the choice has closed", Page{"a", "> 1", "> 2"}, {"a"}, PageJoin::Kept, 1},
      {"a line more", Page{"a"}, {"a", "b"}, PageJoin::ReplacesNewest, 1},
      {"a choice opened under the page", Page{"a"}, {"a", "> 1", "> 2"}, PageJoin::ReplacesNewest, 1},
      {"the options of another choice", Page{"a", "> 1"}, {"a", "> 3", "> 4"}, PageJoin::Added, 1},
      {"other options alone", Page{"> 1"}, {"> 2"}, PageJoin::Added, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShownPageJoin joined = joinShownPage(c.newestOfSamePage ? &*c.newestOfSamePage : nullptr, c.shown);
    EXPECT_EQ(joined.join, c.join);
    EXPECT_EQ(joined.firstNewLine, c.firstNewLine);
  }
}

TEST(ShownPage, AnOptionIsAnArrowAndTheTextAsDrawn) {
  EXPECT_EQ(core::shiftJisToUtf8(choiceOptionLine(core::sjis("右の道（3歩）"))), "→ 右の道（3歩）");
}

}  // namespace
}  // namespace shell
