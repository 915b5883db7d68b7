// Taking the media command texts apart: quoted paths stay whole, unquoted
// ones break at blanks, keywords ignore letter case.
#include "sound/media_command_text.h"

#include <gtest/gtest.h>

namespace sound {
namespace {

TEST(MediaCommandText, WordsPathsAndKeywords) {
  const std::optional<MediaRequest> open = parseMediaCommand("open \"my dir\\MID_CPY\" Type Sequencer ALIAS MUSIC");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->verb, "open");
  EXPECT_EQ(open->target, "my dir\\MID_CPY");
  EXPECT_EQ(wordAfter(*open, "type"), "Sequencer");
  EXPECT_EQ(wordAfter(*open, "alias"), "MUSIC");

  // An unquoted path with a blank loses its second half to the words.
  const std::optional<MediaRequest> wave = parseMediaCommand("open se\\a b.wav type waveaudio alias wsnd");
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->target, "se\\a");
  EXPECT_EQ(wave->words.front(), "b.wav");

  const std::optional<MediaRequest> play = parseMediaCommand("play cdaudio from 12 ");
  ASSERT_TRUE(play);
  EXPECT_EQ(wordAfter(*play, "from"), "12");
  EXPECT_FALSE(wordAfter(*play, "to"));

  EXPECT_FALSE(parseMediaCommand("play"));
  EXPECT_FALSE(parseMediaCommand("open \"unclosed type sequencer"));
  EXPECT_FALSE(parseMediaCommand(""));
}

}  // namespace
}  // namespace sound
