// Fuzzes the plausibility tests and key searches over arbitrary files, and
// the splitting of game file names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/byte_key_detection.h"
#include "assets/game_file_name.h"
#include "assets/word_key_detection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::uint8_t byteKey = size > 0 ? data[0] : 0;
  const bool cutShort = size > 1 && (data[1] & 1) != 0;
  assets::isPlausibleScenario(bytes, byteKey, cutShort);
  assets::detectScenarioByteKey(bytes, cutShort);
  assets::detectJpegByteKey(bytes);
  assets::isPlausibleMp3(bytes, 0x5AA5C33C);
  assets::detectMp3WordKey(bytes);
  assets::splitGameFileName(bytes);
  assets::foldLetterCase(bytes);
  return 0;
}
