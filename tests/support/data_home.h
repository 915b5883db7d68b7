// XDG_DATA_HOME pointed at a fresh folder for the length of a test, so that
// nothing reaches the user's own data folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/game_folder.h"

namespace testing_support {

class DataHome {
 public:
  DataHome() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
  }
  ~DataHome() {
    if (old_) {
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  GameFolder folder_;
  std::optional<std::string> old_;
};

}  // namespace testing_support
