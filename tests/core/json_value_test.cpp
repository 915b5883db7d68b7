// The JSON reader: the values the editor sends, and text that is no JSON.
#include <gtest/gtest.h>

#include <string>

#include "core/json_value.h"

namespace {

TEST(JsonValueTest, ReadsNestedValuesEscapesAndSurrogatePairs) {
  const std::optional<core::JsonValue> value = core::parseJson(
      R"( {"id": 7, "params": {"text": "\u30bb\u30ea\u30d5\n\"\\", "list": [true, null, -2.5e1], "pair": "\ud83d\ude00"}} )");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)["id"].number(), 7);
  EXPECT_EQ((*value)["params"]["text"].string(), "セリフ\n\"\\");
  const core::JsonValue::Array& list = (*value)["params"]["list"].array();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[1].isNull());
  EXPECT_EQ(list[2].number(), -25);
  EXPECT_EQ((*value)["params"]["pair"].string(), "\xF0\x9F\x98\x80");
  // A missing path is a null value, not a failure.
  EXPECT_TRUE((*value)["params"]["missing"]["deeper"].isNull());
}

TEST(JsonValueTest, RefusesTextThatIsNotOneValue) {
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  for (const std::string text : {"", "{", "[1,]", "{\"a\" 1}", "{,}", "tru", "\"\x01\"", "\"\\q\"", "1 2", "01x",
                                 "\"\\ud83d\\u0041\"", deep.c_str()})
    EXPECT_FALSE(core::parseJson(text).has_value()) << text;
  EXPECT_TRUE(core::parseJson(std::string(64, '[') + std::string(64, ']')).has_value());
}

}  // namespace
