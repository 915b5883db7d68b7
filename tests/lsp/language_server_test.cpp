// A scripted editor session with the server through the protocol's framing:
// a broken scenario opened unsaved, its diagnostics at their lines and
// UTF-16 columns, the change that mends one, completion, hover, definitions,
// shutdown and exit. Each failure shows the session's transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "commands/keyword_table.h"
#include "core/json_value.h"
#include "core/json_writer.h"
#include "lsp/file_uri.h"
#include "lsp/message_framing.h"
#include "lsp/server_loop.h"
#include "support/game_folder.h"

namespace {

using core::JsonValue;

// Gives the text with its quotes and escapes, so that a scenario with line breaks can be spliced
// into a message as a valid JSON string.
std::string jsonString(std::string_view text) {
  core::JsonWriter json;
  json.value(text);
  return json.text();
}

// Messages are only queued when they are sent, and run() then plays the whole session in one go. A
// test therefore cannot react to an answer; it finds the answers afterwards by their order in
// received.
class EditorSession {
 public:
  // The params are spliced in as they are, so they must already be valid JSON, such as "null" or
  // "{}".
  void request(int id, std::string_view method, std::string_view params) {
    send(R"({"jsonrpc": "2.0", "id": )" + std::to_string(id) + R"(, "method": ")" + std::string(method) +
         R"(", "params": )" + std::string(params) + "}");
  }
  // Without an id the message is a notification and gets no answer. Diagnostics it causes arrive
  // as the server's own notifications.
  void notify(std::string_view method, std::string_view params) {
    send(R"({"jsonrpc": "2.0", "method": ")" + std::string(method) + R"(", "params": )" + std::string(params) + "}");
  }

  // Runs the server over everything sent; the bodies it wrote, in order.
  int run() {
    // The stream ends after the last queued message, so a session without "exit", as in the second
    // test, stops at the end of its input.
    std::istringstream in(input_);
    std::ostringstream out;
    std::ostringstream log;
    const int status = lsp::serveLanguage(in, out, log);
    const std::string written = out.str();
    // The views below point into written, which therefore has to be a named string that outlives
    // the loop.
    std::string_view rest = written;
    while (!rest.empty()) {
      // Splits the output message by message. In "Content-Length: 2\r\n\r\n{}" the blank line is
      // found at 17, the body starts at 21, and 23 bytes are removed before the next round.
      // Lengths are in bytes, which is also how the view counts.
      const std::size_t headerEnd = rest.find("\r\n\r\n");
      const std::size_t length = lsp::contentLengthOf(rest.substr(0, headerEnd)).value_or(0);
      const std::string_view body = rest.substr(headerEnd + 4, length);
      transcript_ += "<- " + std::string(body) + "\n";
      // A body that does not parse still adds an empty value, so the positions of the later
      // messages do not shift.
      received.push_back(core::parseJson(body).value_or(JsonValue()));
      rest.remove_prefix(headerEnd + 4 + length);
    }
    transcript_ += log.str();
    return status;
  }

  const std::string& transcript() const { return transcript_; }
  std::vector<JsonValue> received;

 private:
  // The server gets the framed message, while the transcript keeps the bare body so that it stays
  // readable.
  void send(const std::string& body) {
    input_ += lsp::framed(body);
    transcript_ += "-> " + body + "\n";
  }

  std::string input_;
  std::string transcript_;
};

// The start scenario as the editor holds it, not yet saved: the file on
// disk is empty, so every diagnostic comes from the unsaved text.
const char* const kUnsavedStart =
    "＃変数宣言\n"          // 0
    "所持金\n"              // 1
    "\n"                    // 2
    "＃ラベル\n"            // 3
    "始め\n"                // 4
    "＃セリフ\n"            // 5
    "「こんにちは」\n"      // 6
    "\n"                    // 7
    "＃絵\n"                // 8
    "ないえ.bmp\n"          // 9: no such picture
    "＃GO\n"                // 10
    "始め\n"                // 11
    "＃別シナリオ\n"        // 12
    "sub.txt\n"             // 13
    "＃えー\n"              // 14: no such command
    "＃別シナリオラベル\n"  // 15
    "sub.txt\n"             // 16
    "途中\n";               // 17

// A marked stretch within one line, which is all these tests expect. The end column is the first
// one after the stretch.
struct Range {
  int line, start, end;
  bool operator==(const Range&) const = default;
};

// A member that is absent becomes -1, which is no valid position, so it cannot pass for line or
// column 0. The end line is not read.
Range rangeOf(const JsonValue& range) {
  return {static_cast<int>(range["start"]["line"].number(-1)), static_cast<int>(range["start"]["character"].number(-1)),
          static_cast<int>(range["end"]["character"].number(-1))};
}

TEST(LanguageServerTest, AnEditorSessionFromInitializeToExit) {
  testing_support::GameFolder game;
  game.writeScenario("start.txt", {""});
  game.writeScenario("sub.txt", {"＃ラベル", "途中"});
  // Two bytes are enough, because the diagnostics only ask whether the picture file is there.
  game.writeBytes("bg01.bmp", "BM");
  // The server's answers are compared with this URI as text, so the path is normalised before it
  // is turned into one.
  const std::string startUri = lsp::uriOfPath((game.path() / "start.txt").lexically_normal());
  const std::string document = R"({"uri": ")" + startUri + R"("})";
  // Builds the params that completion, hover and definition share. Lines and columns count from 0,
  // as in the numbers beside the scenario.
  auto at = [&document](int line, int character) {
    return R"({"textDocument": )" + document + R"(, "position": {"line": )" + std::to_string(line) +
           R"(, "character": )" + std::to_string(character) + "}}";
  };

  EditorSession editor;
  editor.request(1, "initialize", R"({"processId": null, "rootUri": null, "capabilities": {}})");
  editor.notify("initialized", "{}");
  editor.notify("textDocument/didOpen", R"({"textDocument": {"uri": ")" + startUri +
                                            R"(", "languageId": "monogatari", "version": 1, "text": )" +
                                            jsonString(kUnsavedStart) + "}}");
  std::string mended = kUnsavedStart;
  mended.replace(mended.find("ないえ.bmp"), std::string("ないえ.bmp").size(), "bg01.bmp");
  // The change carries the full new text without a range, matching the sync kind 1 that the server
  // announces.
  editor.notify("textDocument/didChange", R"({"textDocument": {"uri": ")" + startUri +
                                              R"(", "version": 2}, "contentChanges": [{"text": )" + jsonString(mended) +
                                              "}]}");
  editor.request(2, "textDocument/completion", at(15, 0));
  editor.request(3, "textDocument/hover", at(5, 2));
  editor.request(4, "textDocument/hover", at(8, 0));
  // Three kinds of jump: from the label below ＃GO, from the file name below ＃別シナリオ, and from the
  // label below ＃別シナリオラベル. The ids need not rise, since the answers are looked up by the order of
  // sending.
  editor.request(5, "textDocument/definition", at(11, 1));
  editor.request(6, "textDocument/definition", at(13, 3));
  editor.request(8, "textDocument/definition", at(17, 0));
  // The protocol wants "shutdown" before "exit"; only then does the server end with status 0.
  editor.request(7, "shutdown", "null");
  editor.notify("exit", "null");
  const int status = editor.run();
  SCOPED_TRACE("transcript:\n" + editor.transcript());

  EXPECT_EQ(status, 0);
  // Eight requests give eight answers, and opening and changing the document give one diagnostics
  // message each. The assertion stops the test here if the count is off, because fixed positions
  // are read below.
  ASSERT_EQ(editor.received.size(), 10u);
  const JsonValue& initialized = editor.received[0];
  EXPECT_EQ(initialized["id"].number(), 1);
  EXPECT_EQ(initialized["result"]["capabilities"]["positionEncoding"].string(), "utf-16");
  EXPECT_EQ(initialized["result"]["capabilities"]["textDocumentSync"]["change"].number(), 1);

  // On opening: the missing picture and the misspelt command, whole lines
  // marked, "ないえ.bmp" being 7 UTF-16 units (13 bytes).
  const JsonValue& opened = editor.received[1]["params"];
  EXPECT_EQ(editor.received[1]["method"].string(), "textDocument/publishDiagnostics");
  EXPECT_EQ(opened["uri"].string(), startUri);
  const JsonValue::Array& found = opened["diagnostics"].array();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(rangeOf(found[0]["range"]), (Range{9, 0, 7}));
  EXPECT_EQ(found[0]["message"].string(), "＃絵のファイル名が違います: ないえ.bmp (no such picture file)");
  // Severity 1 is an error in the protocol.
  EXPECT_EQ(found[0]["severity"].number(), 1);
  EXPECT_EQ(rangeOf(found[1]["range"]), (Range{14, 0, 3}));
  EXPECT_EQ(found[1]["message"].string(), "シナリオ上のミスです。: ＃えー (no such command: did you mean ＃エラー?)");

  // After the change only the command is left.
  const JsonValue::Array& changed = editor.received[2]["params"]["diagnostics"].array();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(rangeOf(changed[0]["range"]), (Range{14, 0, 3}));

  // Completion: every spelling of every command once, the label, the
  // variable and the folder's files.
  std::size_t keywords = 0;
  std::vector<std::string> others;
  bool speech = false;
  for (const JsonValue& item : editor.received[3]["result"].array()) {
    // Kind 14 is the protocol's keyword. The commands are only counted, so a new command needs no
    // change here; everything else is listed in full.
    if (item["kind"].number() == 14) {
      ++keywords;
      speech = speech || (item["label"].string() == "＃セリフ" && item["detail"].string() == "speech block");
    } else {
      others.push_back(item["label"].string() + " " + std::to_string(static_cast<int>(item["kind"].number())));
    }
  }
  EXPECT_EQ(keywords, dispatchTable().size());
  EXPECT_TRUE(speech);
  std::sort(others.begin(), others.end());
  // Kind 17 is a file, 18 a reference and 6 a variable. The sort is by bytes, which puts the ASCII
  // names first. 途中, a label of sub.txt, is not offered in start.txt.
  EXPECT_EQ(others, (std::vector<std::string>{"bg01.bmp 17", "start.txt 17", "sub.txt 17", "始め 18", "所持金 6"}));

  const JsonValue& speechHover = editor.received[4]["result"];
  EXPECT_EQ(speechHover["contents"]["value"].string(), "**＃セリフ**: speech block");
  // The cursor was at column 2, inside the word, but the range covers all four units of ＃セリフ.
  EXPECT_EQ(rangeOf(speechHover["range"]), (Range{5, 0, 4}));
  EXPECT_EQ(editor.received[5]["result"]["contents"]["value"].string(),
            "**＃絵**: background picture\n\nLines below it: picture file");

  const JsonValue& label = editor.received[6]["result"];
  EXPECT_EQ(label["uri"].string(), startUri);
  EXPECT_EQ(rangeOf(label["range"]), (Range{4, 0, 2}));
  const JsonValue& subScenario = editor.received[7]["result"];
  EXPECT_EQ(subScenario["uri"].string(), lsp::uriOfPath((game.path() / "sub.txt").lexically_normal()));
  // A called file has no name line to mark, so the target is an empty range at its start.
  EXPECT_EQ(rangeOf(subScenario["range"]), (Range{0, 0, 0}));

  // The label line of ＃別シナリオラベル: the label in the called file.
  const JsonValue& calledLabel = editor.received[8]["result"];
  EXPECT_EQ(calledLabel["uri"].string(), subScenario["uri"].string());
  EXPECT_EQ(rangeOf(calledLabel["range"]), (Range{1, 0, 2}));

  EXPECT_EQ(editor.received[9]["id"].number(), 7);
  EXPECT_TRUE(editor.received[9]["result"].isNull());
}

// A scenario the checker does not read is marked on its first line, with
// why: a folder without a start scenario, or a file the game never calls.
TEST(LanguageServerTest, AScenarioOutsideTheCheckSaysWhyOnItsFirstLine) {
  // Severity 3 is information and 1 is an error: a file the game does not reach may be intended,
  // while a folder without a start scenario cannot be checked at all.
  const struct {
    bool startScenario;
    int severity;
    const char* message;
  } cases[] = {
      {true, 3,
       "not checked: the start scenario does not reach this file through ＃別シナリオ or ＃右クリックシナリオ"},
      {false, 1, "no start scenario (start.txt or start.st1) in this folder or above it"},
  };
  for (const auto& c : cases) {
    testing_support::GameFolder game;
    // This start scenario only ends the game, so it calls no other file.
    if (c.startScenario) game.writeScenario("start.txt", {"＃終了"});
    const std::string uri = lsp::uriOfPath((game.path() / "other.txt").lexically_normal());
    EditorSession editor;
    // other.txt is not on disk; the server knows it from this message alone. Inside the raw string
    // \n is a JSON escape, so the server sees two lines.
    editor.notify("textDocument/didOpen",
                  R"({"textDocument": {"uri": ")" + uri + R"(", "text": "＃えー\n＃セリフ\n"}})");
    editor.run();
    SCOPED_TRACE("transcript:\n" + editor.transcript());
    ASSERT_EQ(editor.received.size(), 1u);
    const JsonValue::Array& found = editor.received[0]["params"]["diagnostics"].array();
    // ＃えー would be reported as an unknown command if the text were checked. A single diagnostic
    // shows that the reason replaces the check.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(rangeOf(found[0]["range"]), (Range{0, 0, 3}));
    EXPECT_EQ(found[0]["severity"].number(), c.severity);
    EXPECT_EQ(found[0]["message"].string(), c.message);
  }
}

}  // namespace
