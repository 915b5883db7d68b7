// Whether a desktop display can be reached, from the environment: the
// Wayland socket a client would connect to, and what counts as reachable.
#include "platform/sdl/display_presence.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

TEST(DisplayPresence, WaylandSocketPath) {
  struct Case {
    DisplayEnvironment environment;
    const char* socket;
  };
  const Case cases[] = {
      {{"", "", "", "/run/user/1000"}, "/run/user/1000/wayland-0"},
      {{"", "wayland-1", "", "/run/user/1000"}, "/run/user/1000/wayland-1"},
      {{"", "/tmp/compositor", "", ""}, "/tmp/compositor"},
      // libwayland refuses these without trying: no socket to look for.
      {{"", "", "", ""}, ""},
      {{":0", "wayland-1", "", "run/user/1000"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(waylandSocketPath(c.environment), c.socket)
        << c.environment.waylandDisplay << " in " << c.environment.runtimeFolder;
  }
}

TEST(DisplayPresence, ReachableByX11NameHandedSocketOrSocketOnDisk) {
  std::string runtime = (std::filesystem::temp_directory_path() / "display-presence-XXXXXX").string();
  ASSERT_NE(mkdtemp(runtime.data()), nullptr);
  const std::filesystem::path folder = runtime;
  EXPECT_FALSE(desktopReachable({"", "", "", runtime}));
  EXPECT_FALSE(waylandReachable({"", "wayland-0", "", runtime}));
  EXPECT_TRUE(desktopReachable({":0", "", "", runtime}));
  EXPECT_FALSE(waylandReachable({":0", "", "", runtime}));
  EXPECT_TRUE(waylandReachable({"", "", "7", ""}));
  std::ofstream(folder / "wayland-0").put('\0');
  EXPECT_TRUE(waylandReachable({"", "", "", runtime}));
  EXPECT_TRUE(desktopReachable({"", "", "", runtime}));
  EXPECT_FALSE(waylandReachable({"", "wayland-1", "", runtime}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
