// The commands named for an unknown command line: slips of one or two
// characters and the spellings authors mix up, nothing for a line that is
// far from every keyword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/keyword_suggestion.h"
#include "commands/keyword_table.h"
#include "core/cp932.h"

namespace {

TEST(KeywordSuggestionTest, NamesTheNearestKeywords) {
  struct Case {
    const char* line;
    std::vector<std::string> meant;
  };
  const Case cases[] = {
      {"＃セルフ明　青木", {"＃セリフ"}},
      {"＃せりふ", {"＃セリフ"}},
      {"＃ｾﾘﾌ位置", {"＃セリフ位置"}},
      {"#go", {"＃ＧＯ"}},
      {"＃ﾌｪｰﾄﾞｱｳﾄ", {"＃フェードアウト"}},
      {"＃フェ－ドイン", {"＃フェードイン"}},
      {"＃ｍｉｄｉループ", {"＃ＭＩＤＩ"}},
      {"＃＃＃", {"＃＃＃＃"}},
      {"＃時間持ち", {"＃時間待ち"}},
      {"＃会", {}},
      {"＃まったく別の行", {}},
      {"セリフ", {}},
  };
  const authoring::KeywordSuggester suggester(dispatchTable());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(suggester.nearest(core::sjis(c.line)), c.meant);
  }
}

TEST(KeywordSuggestionTest, FoldsWidthKanaAndVariants) {
  EXPECT_EQ(authoring::foldSpelling(U"＃ＧＯ　ｾﾞﾝﾊﾟせりふ擬一－"), U"#go ゼンパセリフ疑1ー");
}

}  // namespace
