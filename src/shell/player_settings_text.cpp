// Reading and writing the player's settings text.
#include "shell/player_settings_text.h"

#include <charconv>
#include <utility>

namespace shell {
namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The file's names, in the order it is written.
constexpr std::pair<std::string_view, int sound::VolumeLevels::*> kLevelNames[] = {
    {"volume", &sound::VolumeLevels::master},
    {"music-volume", &sound::VolumeLevels::music},
    {"effects-volume", &sound::VolumeLevels::effects}};

}  // namespace

std::optional<int> parseVolumeLevel(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > sound::VolumeLevels::kFull)
    return std::nullopt;
  return value;
}

std::string readSettingLines(std::string_view text, const SettingLineTaker& take) {
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    std::string problem = equals == std::string_view::npos
                              ? "not \"name = value\""
                              : take(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    if (!problem.empty()) return "line " + std::to_string(lineNumber) + ": " + problem;
  }
  return {};
}

std::optional<sound::VolumeLevels> parsePlayerSettings(std::string_view text, std::string& problem) {
  sound::VolumeLevels levels;
  problem = readSettingLines(text, [&levels](std::string_view name, std::string_view value) -> std::string {
    for (const auto& [known, field] : kLevelNames) {
      if (name != known) continue;
      const std::optional<int> level = parseVolumeLevel(value);
      if (!level) return std::string(name) + " is not a level from 0 to 100";
      levels.*field = *level;
    }
    return {};
  });
  if (!problem.empty()) return std::nullopt;
  return levels;
}

std::string formatPlayerSettings(const sound::VolumeLevels& levels) {
  std::string text = "# monogatari's settings for this game; volumes in percent (0-100)\n";
  for (const auto& [name, field] : kLevelNames)
    text += std::string(name) + " = " + std::to_string(levels.*field) + "\n";
  return text;
}

}  // namespace shell
