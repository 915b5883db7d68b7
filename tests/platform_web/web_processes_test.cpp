// The web's process services: a browser's page is the one process there is
// and starts none, so the engine never starts the sweep there.
#include <gtest/gtest.h>

#include "platform/processes.h"
#include "platform/web/web_platform.h"

namespace {

TEST(WebProcesses, ThePageIsTheOnlyProcessAndStartsNone) {
  EXPECT_EQ(platform::processes::programPath(), "");
  EXPECT_FALSE(platform::processes::startDetachedProcess("/bin/true", {}));
  platform::WebPlatform web;
  EXPECT_TRUE(platform::processes::processRuns(web.processId()));
  for (long long other : {0LL, -1LL, static_cast<long long>(web.processId()) + 1, 1LL << 40})
    EXPECT_FALSE(platform::processes::processRuns(other)) << other;
  // Waiting for a process that does not run returns at once.
  platform::processes::waitForProcessEnd(web.processId() + 1, 100);
  EXPECT_EQ(web.programPath(), "");
  EXPECT_FALSE(web.startProcess("/bin/true", {"--sweep"}));
}

}  // namespace
