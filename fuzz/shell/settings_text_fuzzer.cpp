// Fuzzes the settings file reader with arbitrary file contents.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  session::GameSettings settings;
  shell::applySettingsText(std::string_view(reinterpret_cast<const char*>(data), size), settings);
  return 0;
}
