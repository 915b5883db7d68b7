// The wait rows: the names and order the state dump shows, the waits over a
// whole page, and the press order the input routing walks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/wait_rows.h"

namespace {

TEST(WaitRows, NameTheWaitsInTheOrderOfStateDumps) {
  std::vector<std::string> names;
  for (const WaitRow& row : waitRows()) names.emplace_back(row.name);
  EXPECT_THAT(names, ::testing::ElementsAre("clickWait", "choiceWait", "backScreenChoiceWait", "timerWait",
                                            "fadeInRunning", "fadeOutRunning", "overlapRunning", "wipeRunning",
                                            "textInputOpen", "backgroundScrollClickWait", "characterScrollClickWait",
                                            "foregroundScrollClickWait", "clickPositionWait", "typingActive",
                                            "typingPaused", "errorStop", "typingChain"));
}

// The reading aids take the page at every wait of the scenario but while a
// transition runs or typed text is still being written.
TEST(WaitRows, ShowTheWholePageButDuringTransitions) {
  std::vector<std::string> names;
  for (const WaitRow& row : waitRows())
    if (row.showsPage) names.emplace_back(row.name);
  EXPECT_THAT(names,
              ::testing::ElementsAre("clickWait", "choiceWait", "backScreenChoiceWait", "timerWait", "textInputOpen",
                                     "backgroundScrollClickWait", "characterScrollClickWait",
                                     "foregroundScrollClickWait", "clickPositionWait", "typingActive", "typingPaused"));
}

TEST(WaitRows, TakeThePressFromTheErrorScreenToTheChoiceWithoutGaps) {
  std::vector<std::string> byOrder(waitRows().size());
  int taking = 0;
  for (const WaitRow& row : waitRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.pressOrder > 0, row.takePress != nullptr);
    if (row.pressOrder == 0) continue;
    ASSERT_LE(row.pressOrder, static_cast<int>(byOrder.size()));
    EXPECT_EQ(byOrder[static_cast<std::size_t>(row.pressOrder - 1)], "");
    byOrder[static_cast<std::size_t>(row.pressOrder - 1)] = row.name;
    ++taking;
  }
  byOrder.resize(static_cast<std::size_t>(taking));
  EXPECT_THAT(byOrder, ::testing::ElementsAre("errorStop", "clickPositionWait", "backgroundScrollClickWait",
                                              "characterScrollClickWait", "foregroundScrollClickWait",
                                              "backScreenChoiceWait", "choiceWait"));
}

}  // namespace
