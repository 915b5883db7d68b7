// Byte scrambling of packed save files.
#include "save/byte_scramble.h"

namespace save {

void scrambleBytes(std::string& bytes, std::uint8_t key) {
  for (char& byte : bytes) byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ key);
}

}  // namespace save
