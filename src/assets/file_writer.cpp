// Whole-file writes through stdio.
#include "assets/file_writer.h"

#include <cstdio>

namespace assets {

WriteStatus writeHostFile(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return WriteStatus::OpenFailed;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!closed) return WriteStatus::CloseFailed;
  return written ? WriteStatus::Written : WriteStatus::WriteFailed;
}

}  // namespace assets
