// State of saving: packed saving, its scrambling key, and the one seam
// through which save data reaches the disk (tests make it fail).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace save {

enum class WriteStatus { Written, OpenFailed, WriteFailed, CloseFailed };

// Creates or replaces `path` with `bytes`. A failed write may leave a partial
// file behind; callers write only temporary files through it.
using FileWriter = std::function<WriteStatus(const std::filesystem::path& path, std::string_view bytes)>;

WriteStatus writeHostFile(const std::filesystem::path& path, std::string_view bytes);

// Stands for the key of the tool that packs games until the packed-file
// settings provide it.
inline constexpr std::uint8_t kDefaultByteScrambleKey = 0xA5;

struct SaveState {
  // Packed saves were asked for and the game runs packed.
  bool packedSaving = false;
  std::uint8_t byteScrambleKey = kDefaultByteScrambleKey;
  FileWriter writeFile = writeHostFile;
};

}  // namespace save
