// The sweep's command line, as the game starts it and as a one-text Windows
// command line gives it.
#include "assets/sweep_command.h"

#include <gtest/gtest.h>

namespace {

// The number is read up to the first character that is no digit, so "12x" gives 12 and "abc" gives
// 0. The folder is all that follows the next blanks, including blanks of its own. Twenty nines
// come out as thirteen, the largest number given.
TEST(SweepCommand, RecognisedForms) {
  struct Case {
    const char* commandLine;
    long long processNumber;
    const char* gameFolder;  // null: none given
  };
  const Case cases[] = {
      {"/sweep 1234", 1234, nullptr},
      {"/SwEeP   77 /games/one", 77, "/games/one"},
      {"/sweep 5   /games/with blanks", 5, "/games/with blanks"},
      {"/sweep abc /games/one", 0, "/games/one"},
      {"/sweep 12x /games/one", 12, "/games/one"},
      {"/sweep ", 0, nullptr},
      {"/sweep 99999999999999999999", 9'999'999'999'999LL, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    const std::optional<assets::SweepCommand> command = assets::parseSweepCommand(c.commandLine);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->processNumber, c.processNumber);
    // A std::string must not be made from a null pointer, hence the detour for cases without a
    // folder.
    const std::optional<std::string> folder = c.gameFolder ? std::optional<std::string>(c.gameFolder) : std::nullopt;
    EXPECT_EQ(command->gameFolder, folder);
  }
}

// The slash, the exact word and a blank after it are all required; "/sweep" alone lacks the blank.
TEST(SweepCommand, OtherLinesStartTheGame) {
  for (const char* line : {"", "/sweep", "/sweep1234", "sweep 12", "/swept 12", "/games/one"})
    EXPECT_FALSE(assets::parseSweepCommand(line).has_value()) << line;
}

}  // namespace
