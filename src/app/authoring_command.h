// The author's subcommands of the executable: "check" and "pack".
#pragma once

#include <string>
#include <vector>

#include "assets/scrambling.h"

namespace app {

bool isAuthoringCommand(const std::string& word);

// Takes the subcommand's own flags (--json, --force, --strict) out of
// `args`, which then hold the words the common options parser reads.
struct AuthoringFlags {
  bool json = false;
  bool force = false;
  bool strict = false;  // pack: refuse a game with findings
};
AuthoringFlags takeAuthoringFlags(std::vector<std::string>& args);

// `words`: the subcommand and its folders. Exit status: 0 done (check: no
// findings), 1 findings (check, and pack --strict), no game to check or a
// failed pack, 2 wrong use.
int runAuthoringCommand(const std::vector<std::string>& words, const AuthoringFlags& flags,
                        const assets::ScrambleKeys& keys);

}  // namespace app
