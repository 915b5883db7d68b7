// The server's pure parts: the framing's header, UTF-16 columns of Japanese
// text and file URIs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lsp/file_uri.h"
#include "lsp/message_framing.h"
#include "lsp/text_positions.h"

namespace {

TEST(MessageFramingTest, ContentLengthIsReadInAnyCaseAndOtherHeadersAreNot) {
  // A length has to be digits only, apart from blanks around it; a sign or a trailing letter gives
  // no value instead of a partly read number.
  const struct {
    const char* line;
    std::optional<std::size_t> length;
  } cases[] = {
      {"Content-Length: 52", 52},           {"content-length:7 ", 7},
      {"Content-Length:", std::nullopt},    {"Content-Length: 5x", std::nullopt},
      {"Content-Length: -1", std::nullopt}, {"Content-Type: application/vscode-jsonrpc; charset=utf-8", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(lsp::contentLengthOf(c.line), c.length) << c.line;
  EXPECT_EQ(lsp::framed("{}"), "Content-Length: 2\r\n\r\n{}");
  // The length is in bytes: two quotes and three bytes for セ make 5.
  EXPECT_EQ(lsp::framed("\"セ\""), "Content-Length: 5\r\n\r\n\"セ\"");
}

TEST(TextPositionsTest, ColumnsCountUtf16UnitsNotBytes) {
  const struct {
    const char* text;
    int units;
  } lengths[] = {{"abc", 3}, {"セリフ", 3}, {"ないえ.bmp", 7}, {"\xF0\x9F\x98\x80", 2}, {"", 0}};
  for (const auto& c : lengths) EXPECT_EQ(lsp::utf16Length(c.text), c.units) << c.text;
  // "a", "セ" (3 bytes), an emoji (4 bytes, 2 units), "b".
  const std::string line =
      "aセ\xF0\x9F\x98\x80"
      "b";
  // Column 4 lies after "a" (1 byte), "セ" (3) and the emoji (4), hence offset 8. A column past the
  // end, such as 99, gives the length of the line.
  const struct {
    int column;
    std::size_t offset;
  } offsets[] = {{0, 0}, {1, 1}, {2, 4}, {4, 8}, {5, 9}, {99, 9}};
  for (const auto& c : offsets) EXPECT_EQ(lsp::byteOffsetOfColumn(line, c.column), c.offset) << c.column;
  // Both line endings are cut off, and a final line break opens one more, empty line: three breaks
  // give four lines.
  const std::vector<std::string_view> lines = lsp::splitLines("＃絵\r\nbg.bmp\n\n");
  EXPECT_EQ(lines, (std::vector<std::string_view>{"＃絵", "bg.bmp", "", ""}));
  EXPECT_TRUE(lsp::isUtf8("ゲーム"));
  EXPECT_FALSE(lsp::isUtf8("\x83\x51\x81\x5B\x83\x80"));  // "ゲーム" in Shift_JIS
}

TEST(FileUriTest, PathsGoThereAndBackWithJapaneseAndBlanks) {
  const std::filesystem::path path = "/tmp/ゲーム フォルダ/start.txt";
  const std::string uri = lsp::uriOfPath(path);
  EXPECT_EQ(uri, "file:///tmp/%E3%82%B2%E3%83%BC%E3%83%A0%20%E3%83%95%E3%82%A9%E3%83%AB%E3%83%80/start.txt");
  EXPECT_EQ(lsp::pathOfUri(uri), path);
  // The host "localhost" is dropped, and an escape in lower case is decoded too.
  EXPECT_EQ(lsp::pathOfUri("file://localhost/a%2fb"), std::filesystem::path("/a/b"));
  // A document that has no file yet uses another scheme and gives no path.
  EXPECT_EQ(lsp::pathOfUri("untitled:Untitled-1"), std::nullopt);
}

}  // namespace
