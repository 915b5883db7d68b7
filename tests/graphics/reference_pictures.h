// Reading the externally made reference pictures (binary PPM and PGM).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testing_support {

struct ReferencePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, top row first
};

// P6 (RGB) or P5 (grey) with a maximum of 255.
std::optional<ReferencePicture> readNetpbm(const std::filesystem::path& path);

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);

// The vectors folder, or nothing (the test then skips).
std::optional<std::filesystem::path> vectorsFolder(const char* subfolder);

}  // namespace testing_support
