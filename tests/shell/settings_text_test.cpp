// The entries and limits of the settings file.
#include "shell/settings_text.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "support/game_folder.h"

namespace shell {
namespace {

using core::sjis;
using testing_support::scenarioBytes;

// Feeds whole settings files, as bytes in memory, to applySettingsText and checks both of its
// results: the GameSettings it changes in place and the messages it returns. An empty list means
// that the file was accepted. Cases start from fresh settings, so nothing carries over from one to
// the next. Unknown entries give a message each and let the reading go on, while a broken line
// limit gives a single message and leaves the window mode as it was. The helper below builds the
// long files, ending each copy of the line, the last one too, with CR LF.
std::string lines(int count, std::string_view line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(line) + "\r\n";
  return text;
}

TEST(SettingsTextTest, AppliesEachEntry) {
  struct Case {
    const char* label;
    std::string file;
    session::GameSettings expected;
  };
  // Makes the expected settings from the defaults plus one change, so a case names just the fields
  // its file should touch and the checks below also catch a field changed by mistake.
  auto with = [](auto change) {
    session::GameSettings settings;
    change(settings);
    return settings;
  };
  const Case cases[] = {
      {"window, large i", scenarioBytes({"＃ウインドウ"}),
       with([](session::GameSettings& s) { s.windowMode = session::WindowMode::Windowed; })},
      {"window, small i, choose", scenarioBytes({"＃ウィンドウ選択"}),
       with([](session::GameSettings& s) { s.windowMode = session::WindowMode::Ask; })},
      {"choose anywhere on the line", scenarioBytes({"＃ウインドウ　（選択する）"}),
       with([](session::GameSettings& s) { s.windowMode = session::WindowMode::Ask; })},
      {"title", scenarioBytes({"＃ゲームタイトル", "夢の国"}),
       with([](session::GameSettings& s) { s.windowTitle.assign(sjis("夢の国")); })},
      {"game name on the last line gives an empty title", scenarioBytes({"＃注意オフ", "＃ゲーム名"}),
       with([](session::GameSettings& s) {
         s.directXNoticeOff = true;
         s.windowTitle.assign("");
       })},
      {"flags, comments and empty lines",
       scenarioBytes({"// comment", "", "／／ full-width comment", "＃ＭＰ３選択", "＃セーブ", "＃チャンク"}),
       with([](session::GameSettings& s) {
         s.askMp3Playback = true;
         s.packedSave = true;
         s.noChannelNotice = true;
       })},
      {"the last title wins", scenarioBytes({"＃ゲーム名", "一", "＃ゲームタイトル", "二"}),
       with([](session::GameSettings& s) { s.windowTitle.assign(sjis("二")); })},
  };
  for (const Case& test : cases) {
    session::GameSettings settings;
    EXPECT_TRUE(applySettingsText(test.file, settings).empty()) << test.label;
    EXPECT_EQ(settings.windowMode, test.expected.windowMode) << test.label;
    EXPECT_EQ(settings.windowTitle.view(), test.expected.windowTitle.view()) << test.label;
    EXPECT_EQ(settings.directXNoticeOff, test.expected.directXNoticeOff) << test.label;
    EXPECT_EQ(settings.askMp3Playback, test.expected.askMp3Playback) << test.label;
    EXPECT_EQ(settings.packedSave, test.expected.packedSave) << test.label;
    EXPECT_EQ(settings.noChannelNotice, test.expected.noChannelNotice) << test.label;
  }
}

// Five lines give two messages: 題 is taken as the title that ＃ゲーム名 announces, not as an entry, and
// ウインドウ is unknown because it lacks the leading ＃.
TEST(SettingsTextTest, UnknownEntriesAreReportedOneByOneAndTheOthersStillApply) {
  session::GameSettings settings;
  std::vector<SettingsMessage> messages =
      applySettingsText(scenarioBytes({"ウインドウ", "＃ゲーム名", "題", "＃なにか", "＃セーブ"}), settings);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, sjis("INIファイルの設定ミスです\nウインドウ"));
  EXPECT_EQ(messages[0].caption, sjis(session::kBuiltInWindowTitle));
  EXPECT_EQ(messages[1].text, sjis("INIファイルの設定ミスです\n＃なにか"));
  EXPECT_EQ(messages[1].caption, sjis("題"));  // the title as set so far
  // ＃セーブ stands after both unknown lines, so this shows that neither of them ended the reading.
  EXPECT_TRUE(settings.packedSave);
}

TEST(SettingsTextTest, LineLimitsStopTheReadingWithoutApplyingAnything) {
  // Six full-width characters, 12 bytes in Shift_JIS: the first two cases add 83 and 84 x's to
  // reach 95 and 96 bytes, line break not counted.
  const std::string window = core::sjis("＃ウインドウ");
  struct Case {
    const char* label;
    std::string file;
    const char* message;  // nothing: accepted
  };
  // The window line brings one line break of its own, so 199 more make the 200 still accepted and
  // 200 more make 201.
  const Case cases[] = {
      {"95-byte line", window + std::string(95 - window.size(), 'x'), nullptr},
      {"96-byte line", window + std::string(96 - window.size(), 'x'), "INIファイルに９５文字を超えた行があります"},
      {"200 line breaks", window + "\r\n" + lines(199, ""), nullptr},
      {"201 line breaks", window + "\r\n" + lines(200, ""), "INIファイルの行数が２００行を超えています"},
      {"LF line breaks count the same", window + "\n" + std::string(200, '\n'),
       "INIファイルの行数が２００行を超えています"},
      {"text after an end-of-file byte is not read", window + "\x1A" + std::string(300, 'x'), nullptr},
  };
  for (const Case& test : cases) {
    session::GameSettings settings;
    std::vector<SettingsMessage> messages = applySettingsText(test.file, settings);
    if (!test.message) {
      EXPECT_TRUE(messages.empty()) << test.label;
      // Also shows that the text padded onto the entry does not keep it from being recognised.
      EXPECT_EQ(settings.windowMode, session::WindowMode::Windowed) << test.label;
    } else {
      ASSERT_EQ(messages.size(), 1u) << test.label;
      EXPECT_EQ(messages[0].text, sjis(test.message)) << test.label;
      // In the line-count cases the window entry is a valid first line, far ahead of the excess,
      // and still has no effect.
      EXPECT_EQ(settings.windowMode, session::WindowMode::FullScreen) << test.label;
    }
  }
}

}  // namespace
}  // namespace shell
