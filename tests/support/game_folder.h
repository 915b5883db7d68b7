// Game folders made by tests in a temporary directory: scenario text written
// in UTF-8 in the test and stored as Shift_JIS with CR LF line ends.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Lines joined with CR LF (no break after the last), converted to Shift_JIS.
  void writeScenario(const std::string& name, std::initializer_list<std::string_view> lines);
  void writeScenario(const std::string& name, const std::vector<std::string>& lines);
  void writeBytes(const std::string& name, std::string_view bytes);

 private:
  std::filesystem::path path_;
};

// Lines joined by CR LF and converted to Shift_JIS.
std::string scenarioBytes(std::initializer_list<std::string_view> lines);
std::string scenarioBytes(const std::vector<std::string>& lines);

}  // namespace testing_support
