// Byte scrambling of packed save files: every byte combined by exclusive-or
// with one 8-bit key, so the same call scrambles and unscrambles.
#pragma once

#include <cstdint>
#include <string>

namespace save {

void scrambleBytes(std::string& bytes, std::uint8_t key);

}  // namespace save
