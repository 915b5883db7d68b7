// The sweep: a second run of the program that waits for the game's process
// to end and then deletes the av_deco files and the leftovers of writes.
#include "commands/assets/sweep_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#include "app/headless_session.h"
#include "platform/processes.h"
#include "support/data_home.h"
#include "support/game_folder.h"

namespace assets {
namespace {

using testing_support::GameFolder;

// A child that lives until it is killed.
pid_t startSleepingChild() {
  // fork returns 0 in the child, which must stay in the loop below: if it returned, it would run
  // the rest of the tests a second time.
  pid_t child = fork();
  if (child == 0) {
    // pause returns after a handled signal, so it is called again.
    for (;;) pause();
  }
  return child;
}

// The kill alone is not enough: until waitpid collects it, an ended child keeps its process number
// and could still pass for a live one.
void endChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// A process number that no process has: that of a child already ended.
pid_t endedProcess() {
  pid_t child = startSleepingChild();
  endChild(child);
  return child;
}

// Each test gets a fresh folder with files on both sides of what the sweep deletes, and
// expectSwept tells whether exactly the right ones are gone.
class SweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names test the limits: 0 and 899 are the ends of the swept range, 900 lies just past it,
    // and "av_deco" has no number at all.
    for (const char* name : {"av_deco0", "av_deco7", "AV_DECO42", "av_deco899", "av_deco900", "av_deco", "save1.txt",
                             "SAV_D_DMY", "~partial.0123456789abcdef"})
      folder.writeBytes(name, "x");
    // Its number is in the range, but it is a folder and has to survive.
    std::filesystem::create_directories(folder.path() / "av_deco3");
  }
  void expectSwept() {
    for (const char* name :
         {"av_deco0", "av_deco7", "AV_DECO42", "av_deco899", "SAV_D_DMY", "~partial.0123456789abcdef"})
      EXPECT_FALSE(std::filesystem::exists(folder.path() / name)) << name;
    for (const char* name : {"av_deco900", "av_deco", "save1.txt", "av_deco3"})
      EXPECT_TRUE(std::filesystem::exists(folder.path() / name)) << name;
  }
  // Returns a session not yet started, so that a test can choose its command line or call the
  // sweep directly.
  std::unique_ptr<app::HeadlessSession> session() {
    EngineOptions options;
    options.gameFolder = folder.path();
    return std::make_unique<app::HeadlessSession>(std::move(options));
  }

  GameFolder folder;
};

TEST_F(SweepTest, CommandLineInAnyLetterCaseRunsOnlyTheSweep) {
  auto run = session();
  // The result is false although the sweep did its work, because no game was started. The process
  // has already ended, so there is nothing to wait for.
  EXPECT_FALSE(run->start("/SwEeP   " + std::to_string(endedProcess())));
  expectSwept();
  EXPECT_FALSE(run->platform().windowOpen());
  EXPECT_TRUE(run->platform().messageBoxes().empty());
}

TEST_F(SweepTest, NoBlankAfterSweepStartsTheGame) {
  auto run = session();
  // Taken as an ordinary start, this fails for want of a start scenario and shows the message, and
  // the av_deco files stay.
  EXPECT_FALSE(run->start("/sweep" + std::to_string(endedProcess())));
  ASSERT_EQ(run->platform().messageBoxes().size(), 1u);
  EXPECT_EQ(run->platform().messageBoxes()[0].text, "startシナリオがありません");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "av_deco0"));
}

TEST_F(SweepTest, WaitsForALiveProcessToEnd) {
  const pid_t child = startSleepingChild();
  ASSERT_GT(child, 0);
  auto run = session();
  // runSweep blocks while the child lives, so it runs in a thread of its own. Being still busy
  // after 300 ms, with the files in place, shows that it waits.
  std::future<void> sweep = std::async(std::launch::async, [&] { runSweep(run->engine(), child); });
  EXPECT_EQ(sweep.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "av_deco0"));
  // Has to come before the end of the test, as the future's destructor waits for the sweep and the
  // sweep waits for this child.
  endChild(child);
  ASSERT_EQ(sweep.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  expectSwept();
}

TEST_F(SweepTest, ProcessNumbersOfNoSingleProcessNeverRun) {
  for (long long number : {0LL, -1LL, 1LL << 40}) EXPECT_FALSE(platform::processes::processRuns(number)) << number;
  EXPECT_TRUE(platform::processes::processRuns(getpid()));
}

TEST_F(SweepTest, TheGameStartsTheSweepWithItsProcessAndFolderWhenItEnds) {
  folder.writeScenario("start.txt", {"// plain"});
  auto run = session();
  ASSERT_TRUE(run->start());
  EXPECT_TRUE(run->platform().startedProcesses().empty());
  run->shutDown();
  const auto& started = run->platform().startedProcesses();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, platform::processes::programPath());
  EXPECT_EQ(started[0].arguments, sweepArguments(run->platform().processId(), folder.path()));
  EXPECT_EQ(started[0].arguments[0], "/sweep");
}

// The executable itself, started the way the game starts it: detached, with
// the game folder after the process number.
TEST_F(SweepTest, TheProgramStartedAsASweepWaitsThenDeletes) {
  const pid_t child = startSleepingChild();
  ASSERT_TRUE(platform::processes::startDetachedProcess(MONOGATARI_EXECUTABLE, sweepArguments(child, folder.path())));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "av_deco0"));
  endChild(child);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::filesystem::exists(folder.path() / "av_deco899") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The sweep deletes in order, so the last name gone means it is done.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  expectSwept();
}

// The player's settings file is replaced in the user's data folder, also for
// a game that writes its own folder: a run killed at the rename leaves the
// temporary file there, and the next start and the sweep remove it. The
// settings file and whatever is not of the temporary pattern stay.
TEST_F(SweepTest, TheDataFolderLosesTheLeftoversOfItsWritesAtTheNextStartAndInTheSweep) {
  folder.writeScenario("start.txt", {"// plain"});
  const struct {
    const char* name;
    std::function<void(app::HeadlessSession&)> clean;
  } ways[] = {
      {"the next start", [](app::HeadlessSession& run) { EXPECT_TRUE(run.start()); }},
      {"the sweep", [](app::HeadlessSession& run) { runSweep(run.engine(), endedProcess()); }},
  };
  const std::filesystem::path saves = std::filesystem::path(u8"記録");
  const std::vector<std::filesystem::path> leftovers = {"~partial.0123456789abcdef", "~PARTIAL.FEDCBA9876543210",
                                                        saves / "~partial.00000000ffffffff"};
  const std::vector<std::filesystem::path> kept = {"monogatari-settings.txt", "~partial.0123",
                                                   "~partial.0123456789abcdeg", "notes.txt", saves / "data1"};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    testing_support::DataHome home;
    const std::filesystem::path data = home.path() / "monogatari" / folder.path().filename();
    std::filesystem::create_directories(data / saves);
    for (const std::filesystem::path& name : leftovers) std::ofstream(data / name) << "volume = 40\n";
    for (const std::filesystem::path& name : kept) std::ofstream(data / name) << "volume = 70\n";
    // A link of the pattern is no file of ours, nor is what it leads to.
    std::ofstream(home.path() / "elsewhere") << "x";
    std::filesystem::create_symlink(home.path() / "elsewhere", data / "~partial.1111111111111111");
    const std::unique_ptr<app::HeadlessSession> run = session();
    way.clean(*run);
    for (const std::filesystem::path& name : leftovers) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
    for (const std::filesystem::path& name : kept) {
      std::ostringstream text;
      text << std::ifstream(data / name).rdbuf();
      EXPECT_EQ(text.str(), "volume = 70\n") << name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(data / "~partial.1111111111111111"));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "elsewhere"));
  }
}

// The game ignores SIGPIPE; a program it starts gets the system's default.
TEST_F(SweepTest, AStartedProgramDoesNotInheritTheIgnoredBrokenPipeSignal) {
  const auto previous = ::signal(SIGPIPE, SIG_IGN);
  const std::filesystem::path status = folder.path() / "status";
  const std::string command = "grep SigIgn /proc/self/status >'" + status.string() + ".part' && mv '" +
                              status.string() + ".part' '" + status.string() + "'";
  ASSERT_TRUE(platform::processes::startDetachedProcess("/bin/sh", {"-c", command}));
  ::signal(SIGPIPE, previous);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(status) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream file(status);
  std::string name;
  std::string mask;
  ASSERT_TRUE(file >> name >> mask);
  EXPECT_EQ(std::stoull(mask, nullptr, 16) & (1ULL << (SIGPIPE - 1)), 0u) << mask;
}

}  // namespace
}  // namespace assets
