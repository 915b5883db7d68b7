// Makes a packed game from a plain one: every file the packed game reads
// under the name and in the form the runtime looks for in packed mode.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/file_reader.h"
#include "assets/scrambling.h"
#include "authoring/finding.h"

namespace authoring {

struct PackOptions {
  assets::ScrambleKeys keys;
  // Write into a folder that already holds files.
  bool force = false;
  // Refuse a game the checker finds anything in; nothing is written.
  bool strict = false;
  // Called now and then on big games with a line saying how far packing is.
  std::function<void(std::string_view)> progress;
  // The system calls that read the source's files; tests make them fail.
  const assets::FileCalls* fileCalls = &assets::hostFileCalls();
};

struct PackResult {
  // IntoSource: the destination is the source folder, lies in it or holds it.
  // HasFindings: the checker found something and the options are strict.
  enum class Status {
    Packed,
    NoPlainGame,
    IntoSource,
    DestinationNotEmpty,
    HasFindings,
    Failed
  } status = Status::Packed;
  std::string message;                // why it failed (UTF-8)
  std::vector<std::string> warnings;  // UTF-8
  Findings findings;                  // what the checker found in the scenarios
  int files = 0;                      // files written
};

PackResult packGame(const std::filesystem::path& source, const std::filesystem::path& destination,
                    const PackOptions& options);

// The name a packed scenario uses for a file that a plain one names `name`:
// the extension of its last component dropped.
std::string packedName(std::string_view name);

}  // namespace authoring
