// Movies: "＃ムービー" plays a file over the whole screen while nothing else
// runs, and the scenario goes on after its end; files that cannot play are
// reported and skipped.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "assets/scrambling.h"
#include "commands/engine.h"
#include "shell/tick_driver.h"
#include "support/game_run.h"
#include "support/golden_frame.h"

namespace {

using testing_support::GameFolder;
using testing_support::GameRun;
using testing_support::ShownError;

const std::filesystem::path kFixtures = MOVIE_FIXTURES_DIR;

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool haveFixtures() { return std::filesystem::exists(kFixtures / "with_sound.mpg"); }

// The movie `name`, then a line that marks that the scenario went on.
std::vector<std::string> movieThenMark(const std::string& name) {
  return {"＃変数宣言", "後", "", "＃ムービー", name, "後＝１", "＃クリック待ち"};
}

// The message boxes shown after start-up's three (about, notice, colour).
std::vector<std::string> movieMessages(GameRun& game) {
  std::vector<std::string> texts;
  const auto& boxes = game.platform().messageBoxes();
  for (std::size_t index = 3; index < boxes.size(); ++index) {
    EXPECT_EQ(boxes[index].title, "FATAL ERROR");
    texts.push_back(boxes[index].text);
  }
  return texts;
}

// Moves the clock a millisecond at a time until the movie is over; the
// virtual time at which it ended.
std::uint32_t playToEnd(GameRun& game, std::uint32_t limit) {
  while (game.engine().movie.moviePlaying && game.platform().clock() < limit) game.session().wait(1);
  return game.platform().clock();
}

TEST(Movie, SmallMovieFillsTheScreenWithItsSoundAndTheScenarioGoesOnAtItsEnd) {
  if (!haveFixtures()) GTEST_SKIP() << "no test movies (ffmpeg missing at build time)";
  for (const char* name : {"with_sound.mpg", "silent.mpg"}) {
    SCOPED_TRACE(name);
    GameRun game;
    game.folder().writeBytes(name, fileBytes(kFixtures / name));
    game.play(movieThenMark(name));
    ASSERT_TRUE(game.engine().movie.moviePlaying);
    EXPECT_TRUE(movieMessages(game).empty());

    // The first picture, an intra picture of flat fields, 320x240 stretched
    // to the whole frame.
    game.session().wait(1);
    ASSERT_TRUE(game.platform().lastFrame());
    EXPECT_TRUE(testing_support::matchesGoldenFrame(game.platform().lastFrame()->view, "movie_first_picture"));

    // 25 pictures of 40 ms: the line after the movie runs once its last
    // picture has had its time, not before.
    game.session().wait(900);
    EXPECT_TRUE(game.engine().movie.moviePlaying);
    EXPECT_EQ(game.variable("後"), 0);
    const std::uint32_t end = playToEnd(game, 5000);
    EXPECT_GE(end, 1000u);
    EXPECT_LE(end, 1100u);
    EXPECT_EQ(game.variable("後"), 1);
    EXPECT_TRUE(game.engine().wait.clickWait);
    EXPECT_TRUE(game.errors().empty());

    // The tone went through the mixer to the output, as long as the movie.
    const std::vector<platform::SoundedSpan> spans = game.platform().audioCapture().soundedSpans();
    if (std::string(name) == "silent.mpg") {
      EXPECT_TRUE(spans.empty());
      continue;
    }
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_LE(spans[0].fromMillisecond, 40u);
    EXPECT_GE(spans[0].toMillisecond, 950u);
    EXPECT_LE(spans[0].toMillisecond, end);
    EXPECT_GT(spans[0].peak, 3000);
  }
}

TEST(Movie, PicturesArePresentedAsTheyFallDueAndTheLoopSleepsBetweenThem) {
  if (!haveFixtures()) GTEST_SKIP() << "no test movies (ffmpeg missing at build time)";
  GameRun game;
  game.folder().writeBytes("op.mpg", fileBytes(kFixtures / "silent.mpg"));
  game.play(movieThenMark("op.mpg"));
  game.session().wait(1);
  const int first = game.platform().presentedFrames();
  // The next picture is due at 40 ms.
  EXPECT_EQ(shell::idleMilliseconds(game.engine()), 39u);
  game.session().wait(38);
  EXPECT_EQ(game.platform().presentedFrames(), first);
  game.session().wait(1);
  EXPECT_EQ(game.platform().presentedFrames(), first + 1);
  // The moving square has left the first picture's place.
  game.session().wait(400);
  EXPECT_FALSE(testing_support::matchesGoldenFrame(game.platform().lastFrame()->view, "movie_first_picture"));
}

TEST(Movie, ClicksAndKeysNeitherEndTheMovieNorRunLines) {
  if (!haveFixtures()) GTEST_SKIP() << "no test movies (ffmpeg missing at build time)";
  GameRun game;
  game.folder().writeBytes("op.mpg", fileBytes(kFixtures / "with_sound.mpg"));
  game.play(movieThenMark("op.mpg"));
  const int line = game.engine().currentLine;
  for (int step = 0; step < 5; ++step) {
    game.session().click(320, 240);
    game.session().key(platform::Key::Enter);
    game.session().key(platform::Key::Space);
    game.session().rightClick(100, 100);
    game.session().wait(100);
    EXPECT_TRUE(game.engine().movie.moviePlaying);
    EXPECT_EQ(game.engine().currentLine, line);
  }
  playToEnd(game, 5000);
  EXPECT_EQ(game.variable("後"), 1);
}

TEST(Movie, FilesThatCannotPlayAreReportedAndTheScenarioGoesOn) {
  if (!haveFixtures()) GTEST_SKIP() << "no test movies (ffmpeg missing at build time)";
  struct Case {
    const char* what;
    std::string fileName;  // written to the game folder, unless empty
    std::string bytes;
    bool fifo;  // a FIFO in the movie's place instead
    std::vector<ShownError> errors;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"missing", "", "", false, {{"ムービーのファイル名が違います", "op.mpg"}}, {}},
      {"text", "op.mpg", "This is no movie.\r\n", false, {}, {"ファイルを開けませんでした！"}},
      {"empty", "op.mpg", "", false, {}, {"ファイルを開けませんでした！"}},
      // No file either: nothing waits for a writer.
      {"FIFO", "", "", true, {{"ムービーのファイル名が違います", "op.mpg"}}, {}},
      {"sound alone",
       "op.mpg",
       fileBytes(kFixtures / "sound_only.mpg"),
       false,
       {},
       {"プライマリビデオストリームを追加できませんでした！"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    GameRun game;
    if (!test.fileName.empty()) game.folder().writeBytes(test.fileName, test.bytes);
    if (test.fifo) { ASSERT_EQ(::mkfifo((game.folder().path() / "op.mpg").c_str(), 0600), 0); }
    std::vector<std::string> lines = movieThenMark("op.mpg");
    game.startPlain(lines);
    game.runPastErrors();
    EXPECT_FALSE(game.engine().movie.moviePlaying);
    EXPECT_EQ(game.errors(), test.errors);
    EXPECT_EQ(movieMessages(game), test.messages);
    EXPECT_EQ(game.variable("後"), 1);
  }
}

// A TCP listener on a free loopback port, that tells whether anyone has
// connected without waiting.
class LoopbackListener {
 public:
  LoopbackListener() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool listening = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                           ::listen(socket_, 8) == 0 &&
                           ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = listening ? ntohs(address.sin_port) : 0;
  }
  ~LoopbackListener() {
    if (socket_ >= 0) ::close(socket_);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int port() const { return port_; }
  // Connections made so far (taken and closed).
  int connections() {
    int count = 0;
    pollfd waiting{socket_, POLLIN, 0};
    while (::poll(&waiting, 1, 0) == 1) {
      const int connection = ::accept(socket_, nullptr, nullptr);
      if (connection < 0) break;
      ::close(connection);
      ++count;
    }
    return count;
  }

 private:
  int socket_;
  int port_ = 0;
};

// The working folder is `folder` while this lives.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(before_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path before_;
};

// A movie file is read as a movie and nothing else: lists, playlists and
// session texts that name other files or addresses are refused at once,
// and nothing they name is opened or connected to.
TEST(Movie, ListsAndPlaylistsAreRefusedWithoutOpeningWhatTheyName) {
  if (!haveFixtures()) GTEST_SKIP() << "no test movies (ffmpeg missing at build time)";
  LoopbackListener listener;
  ASSERT_NE(listener.port(), 0);
  const std::string port = std::to_string(listener.port());
  // The folder the game was started from, outside the game folder: a movie
  // that would play and a FIFO that nobody writes.
  GameFolder working;
  working.writeBytes("beside.mpg", fileBytes(kFixtures / "silent.mpg"));
  ASSERT_EQ(::mkfifo((working.path() / "waiting.mpg").c_str(), 0600), 0);
  const WorkingFolder inWorking(working.path());
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"ffconcat list naming a movie outside the game folder", "ffconcat version 1.0\nfile 'beside.mpg'\n"},
      {"ffconcat list naming a FIFO", "ffconcat version 1.0\nfile 'waiting.mpg'\n"},
      {"HLS playlist naming a loopback playlist",
       "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=100000\nhttp://127.0.0.1:" + port + "/movie.m3u8\n"},
      {"HLS playlist naming a loopback segment",
       "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nhttp://127.0.0.1:" + port + "/movie.ts\n#EXT-X-ENDLIST\n"},
      {"DASH manifest naming a loopback movie",
       "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
       "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\" mediaPresentationDuration=\"PT1S\" "
       "minBufferTime=\"PT1S\">\n<Period><AdaptationSet mimeType=\"video/mp4\"><Representation id=\"1\" "
       "bandwidth=\"100000\"><BaseURL>http://127.0.0.1:" +
           port + "/movie.mp4</BaseURL></Representation></AdaptationSet></Period></MPD>\n"},
      {"SDP text", "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=movie\nc=IN IP4 127.0.0.1\nt=0 0\nm=video " + port +
                       " RTP/AVP 96\na=rtpmap:96 MP4V-ES/90000\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    GameRun game;
    game.folder().writeBytes("op.mpg", test.bytes);
    game.startPlain(movieThenMark("op.mpg"));
    game.runPastErrors();
    EXPECT_FALSE(game.engine().movie.moviePlaying);
    EXPECT_EQ(movieMessages(game), std::vector<std::string>{"ファイルを開けませんでした！"});
    EXPECT_TRUE(game.errors().empty());
    EXPECT_EQ(game.variable("後"), 1);
    EXPECT_EQ(game.platform().audioCapture().soundedSpans().size(), 0u);
    EXPECT_EQ(listener.connections(), 0);
  }
}

TEST(Movie, TheMovieFolderIsAPrefixAndPackedGamesAddTheirExtension) {
  if (!haveFixtures()) GTEST_SKIP() << "no test movies (ffmpeg missing at build time)";
  const std::string movie = fileBytes(kFixtures / "silent.mpg");
  {
    SCOPED_TRACE("plain");
    GameRun game;
    game.folder().writeBytes("動画/op.mpg", movie);
    game.play(
        {"＃変数宣言", "後", "", "＃ムービーのパス", "動画\\", "＃ムービー", "OP.MPG", "後＝１", "＃クリック待ち"});
    EXPECT_TRUE(game.errors().empty());
    EXPECT_TRUE(game.engine().movie.moviePlaying);
    playToEnd(game, 5000);
    EXPECT_EQ(game.variable("後"), 1);
  }
  {
    SCOPED_TRACE("packed");
    GameRun game;
    std::string scenario = testing_support::scenarioBytes(
        {"＃変数宣言", "後", "", "＃ムービーのパス", "動画\\", "＃ムービー", "op", "後＝１", "＃クリック待ち"});
    assets::byteScramble(scenario, assets::kDefaultByteKey);
    game.folder().writeBytes("start.st1", scenario);
    // The packed form is the movie file as it is.
    game.folder().writeBytes("動画/op.sa1", movie);
    ASSERT_TRUE(game.start({}));
    game.session().run();
    EXPECT_TRUE(game.errors().empty());
    EXPECT_TRUE(game.engine().movie.moviePlaying);
    playToEnd(game, 5000);
    EXPECT_EQ(game.variable("後"), 1);
  }
}

// Every externally made movie plays to its end or is refused with its
// message, the cut one and the noise included.
TEST(Movie, EveryVectorPlaysToItsEndOrIsRefused) {
  const std::filesystem::path folder = std::filesystem::path(MONOGATARI_VECTORS_DIR) / "movie";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no movie vectors at " << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++files;
    GameRun game;
    game.folder().writeBytes(name, fileBytes(entry.path()));
    game.play(movieThenMark(name));
    const std::vector<std::string> messages = movieMessages(game);
    if (!messages.empty()) {
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_TRUE(messages[0] == "ファイルを開けませんでした！" ||
                  messages[0] == "プライマリビデオストリームを追加できませんでした！")
          << messages[0];
    } else {
      EXPECT_TRUE(game.engine().movie.moviePlaying);
      // A few seconds each: none may hold the game much longer.
      playToEnd(game, 20000);
      EXPECT_FALSE(game.engine().movie.moviePlaying);
      EXPECT_GT(game.platform().presentedFrames(), 1);
    }
    EXPECT_EQ(game.variable("後"), 1);
    EXPECT_TRUE(game.errors().empty());
  }
  EXPECT_GT(files, 0);
}

}  // namespace
