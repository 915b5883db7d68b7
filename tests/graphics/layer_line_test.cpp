// The layer lines of "＃全オーバーラップ" and "＃ワイプ" split into name and
// position parts.
#include "graphics/layer_line.h"

#include <gtest/gtest.h>

#include "core/cp932.h"

namespace {

using core::sjis;

TEST(LayerLine, NamesAndPositionParts) {
  const struct {
    const char* line;
    const char* name;
    const char* x;  // nullptr: no part
    const char* y;
    bool xUnclosed;
  } cases[] = {
      {"bg.bmp", "bg.bmp", nullptr, nullptr, false},
      {" 　\tbg.bmp　 ", "bg.bmp", nullptr, nullptr, false},
      {"chara.bmp　＃Ｘ（横＋１０）＃Ｙ（２０）", "chara.bmp", "横＋１０", "２０", false},
      {"chara.bmp＃Ｙ（５）＃Ｘ（６）", "chara.bmp", "６", "５", false},
      {"chara.bmp ＃Ｘ（３", "chara.bmp", nullptr, nullptr, true},
      {"表示.bmp＃Ｘ（）", "表示.bmp", "", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const graphics::LayerLineParts parts = graphics::splitLayerLine(sjis(c.line));
    EXPECT_EQ(parts.name, sjis(c.name));
    EXPECT_EQ(parts.xExpression.value_or("-"), c.x ? sjis(c.x) : std::string("-"));
    EXPECT_EQ(parts.yExpression.value_or("-"), c.y ? sjis(c.y) : std::string("-"));
    EXPECT_EQ(parts.xUnclosed, c.xUnclosed);
  }
}

TEST(LayerLine, LongNamesAreCutWholeAndLoseTheirPosition) {
  // 127 two-byte characters and one more: the cut falls before the 128th,
  // at 254 bytes, since the 128th would end at 256.
  std::string name;
  for (int i = 0; i < 128; ++i) name += sjis("絵");
  const graphics::LayerLineParts parts = graphics::splitLayerLine(name + sjis("＃Ｘ（５）"));
  EXPECT_EQ(parts.name.size(), 254u);
  EXPECT_FALSE(parts.xExpression);
  const graphics::LayerLineParts fits = graphics::splitLayerLine(std::string(255, 'a') + sjis("＃Ｘ（５）"));
  EXPECT_EQ(fits.name.size(), 255u);
  EXPECT_TRUE(fits.xExpression);
}

}  // namespace
