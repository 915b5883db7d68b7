// Composed frames of the text windows and the variable display over a
// background, compared with reviewed goldens.
#include <gtest/gtest.h>

#include "support/golden_frame.h"
#include "text_game.h"

namespace {

using testing_support::TextGame;

// Plays short scenarios over the picture that TextGame::run writes and compares the last presented
// frame with a golden named for the case. The error list is asserted empty first, so a scenario
// mistake ends the test before its frame is compared. Each golden depends on the exact scenario
// lines, so changing a line changes the expected picture too.
TEST(TextFrames, SpeechBlockOfFourLinesWithTheDefaultFrame) {
  TextGame game;
  game.run({"＃絵", "bg.bmp", "＃セリフ", "「おはよう。今日もいい天気だね」",
            "二行目は少し長めの台詞で、窓の幅を使う。", "Latin letters, digits 0123456789 and ｶﾀｶﾅ.",
            "四行目で頁が一杯になる。", ""});
  ASSERT_TRUE(game.errors().empty());
  ASSERT_TRUE(game.engine().wait.clickWait);
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.frame(), "text_speech_four_lines"));
}

TEST(TextFrames, AppendChainWithLargeText) {
  TextGame game;
  game.run(
      {"＃絵", "bg.bmp", "＃セリフ", "小さな声で", "＃文字大赤追加", "叫ぶ", "＃文字追加", "と言った。", "次の行", ""});
  ASSERT_TRUE(game.errors().empty());
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.frame(), "text_append_chain_large"));
}

TEST(TextFrames, NarrationOverADimmedBackground) {
  TextGame game;
  game.run({"＃絵", "bg.bmp", "＃文章半透明オン", "＃文章", "昔々、ある所に", "＃文字黄", "黄色い語りと",
            "＃文字やや大マリン", "やや大きな青", ""});
  ASSERT_TRUE(game.errors().empty());
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.frame(), "text_narration_dimmed"));
}

TEST(TextFrames, VariableDisplayOfTwoLines) {
  TextGame game;
  // The full-width digits set the two variables to 1500 and 42, and the display lines take them in
  // between "＃（" and "）＃".
  game.run({"＃絵", "bg.bmp", "＃変数宣言", "所持金", "好感度", "", "所持金＝１５００", "好感度＝４２", "＃変数表示",
            "所持金：＃（所持金）＃円", "好感度：＃（好感度）＃", "", "＃クリック待ち"});
  ASSERT_TRUE(game.errors().empty());
  game.session().wait(1);
  EXPECT_TRUE(testing_support::matchesGoldenFrame(game.frame(), "text_variable_display_two_lines"));
}

}  // namespace
