// Names and leftovers of the temporary files.
#include "assets/temporary_files.h"

#include <cstdint>
#include <random>

namespace assets {
namespace {

constexpr std::string_view kTemporaryPrefix = "~partial.";
constexpr std::size_t kRandomDigits = 16;
constexpr std::string_view kDigits = "0123456789abcdef";

// Deep enough for any folder a game keeps saves in, and a stop for folder
// loops made by bind mounts.
constexpr int kDeepestFolder = 16;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string newTemporaryFileName() {
  // Seeded once a thread: the system's random source costs far more than a
  // small file's write when asked for every name.
  thread_local std::mt19937_64 source = [] {
    std::random_device seed;
    return std::mt19937_64((std::uint64_t{seed()} << 32) | seed());
  }();
  std::uint64_t bits = source();
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kRandomDigits; ++i, bits >>= 4) name += kDigits[bits & 0xF];
  return name;
}

bool isTemporaryFileName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kRandomDigits) return false;
  for (std::size_t i = 0; i < kTemporaryPrefix.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != kTemporaryPrefix[i]) return false;
  }
  for (std::size_t i = kTemporaryPrefix.size(); i < name.size(); ++i)
    if (!isHexDigit(name[i])) return false;
  return true;
}

void removeTemporaryLeftovers(const std::filesystem::path& root, TemporaryFolders folders) {
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied,
                                                   error);
  for (const std::filesystem::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    if (it.depth() >= kDeepestFolder) it.disable_recursion_pending();
    std::error_code kindError;
    if (it->is_symlink(kindError) || !isTemporaryFileName(it->path().filename().string())) continue;
    if (it->is_directory(kindError)) {
      if (folders == TemporaryFolders::Removed) {
        it.disable_recursion_pending();
        std::filesystem::remove_all(it->path(), kindError);
      }
    } else if (it->is_regular_file(kindError)) {
      std::filesystem::remove(it->path(), kindError);
    }
  }
}

}  // namespace assets
