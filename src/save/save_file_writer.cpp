// The host side of the save-file seam: one whole file through stdio, with
// every failure told apart.
#include <cstdio>

#include "save/save_state.h"

namespace save {

WriteStatus writeHostFile(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return WriteStatus::OpenFailed;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!closed) return WriteStatus::CloseFailed;
  return written ? WriteStatus::Written : WriteStatus::WriteFailed;
}

}  // namespace save
