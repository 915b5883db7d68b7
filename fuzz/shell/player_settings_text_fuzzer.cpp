// Fuzzes the reader of the player's settings file: whatever it accepts holds
// levels from 0 to 100 and reads back the same once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "shell/player_settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string problem;
  const std::optional<sound::VolumeLevels> levels =
      shell::parsePlayerSettings(std::string_view(reinterpret_cast<const char*>(data), size), problem);
  if (!levels) return 0;
  for (int level : {levels->master, levels->music, levels->effects})
    if (level < 0 || level > sound::VolumeLevels::kFull) std::abort();
  if (shell::parsePlayerSettings(shell::formatPlayerSettings(*levels), problem) != levels) std::abort();
  return 0;
}
