// The scrambling of packed games and the whole-file copies that apply it.
// Both scramblings are exclusive-or with a key, so each is its own inverse
// and keeps the file's size.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace assets {

class GameFolderResolver;

// The keys belong to the tool that makes packed games and are not known;
// these defaults are this program's own choice. Both can be set from the
// command line or the environment, and are detected from the files when
// they do not fit (see docs/assets.md).
inline constexpr std::uint8_t kDefaultByteKey = 0x55;
inline constexpr std::uint32_t kDefaultWordKey = 0x5AA5C33C;

struct ScrambleKeys {
  // Scenario files, JPEG pictures and packed save files.
  std::uint8_t byteKey = kDefaultByteKey;
  // MP3 files.
  std::uint32_t wordKey = kDefaultWordKey;
};

// Every byte combined with the key by exclusive-or.
void byteScramble(std::span<char> bytes, std::uint8_t key);
// Byte i combined with byte (i mod 4) of the key, lowest byte first: the file
// as 32-bit little-endian words, a last incomplete word by the bytes present.
void wordScramble(std::span<char> bytes, std::uint32_t key);

// Make `destination` a scrambled (or plain) copy of the whole of `source`,
// both game file names. A missing, unreadable or empty source leaves the
// destination untouched; false then and when the destination cannot be made.
bool byteScrambleCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination,
                      std::uint8_t key);
bool wordScrambleCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination,
                      std::uint32_t key);
bool plainCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination);

}  // namespace assets
