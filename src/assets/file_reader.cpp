// The bounded, non-blocking read of one regular file.
#include "assets/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace assets {
namespace {

class HostFileCalls final : public FileCalls {
 public:
  int openForReading(const std::filesystem::path& path) const override {
    // Without O_NONBLOCK opening a FIFO waits for a writer, forever.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  std::optional<FileFacts> describe(int descriptor) const override {
    struct stat facts {};
    if (::fstat(descriptor, &facts) != 0) return std::nullopt;
    return FileFacts{S_ISREG(facts.st_mode), static_cast<std::uint64_t>(std::max<off_t>(facts.st_size, 0))};
  }
  bool makeBlocking(int descriptor) const override {
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags != -1 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1;
  }
  ChunkRead read(int descriptor, std::span<char> buffer) const override {
    const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
    if (count > 0) return {ChunkRead::Kind::Data, static_cast<std::size_t>(count)};
    if (count == 0) return {ChunkRead::Kind::End, 0};
    return {errno == EINTR ? ChunkRead::Kind::Interrupted : ChunkRead::Kind::Failed, 0};
  }
  void close(int descriptor) const override { ::close(descriptor); }
};

// The buffer grows by doubling from what the file claims, so a file that
// lies about its size costs no more than maxBytes.
constexpr std::size_t kSmallestBuffer = 4096;

}  // namespace

const FileCalls& hostFileCalls() {
  static const HostFileCalls calls;
  return calls;
}

FileRead readRegularFile(const FileCalls& calls, const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead result;
  const int descriptor = calls.openForReading(path);
  if (descriptor < 0) {
    result.status = ReadStatus::Failed;
    return result;
  }
  struct Closer {
    const FileCalls& calls;
    int descriptor;
    ~Closer() { calls.close(descriptor); }
  } closer{calls, descriptor};

  const std::optional<FileFacts> facts = calls.describe(descriptor);
  if (!facts || !facts->regular) {
    result.status = facts ? ReadStatus::NotAFile : ReadStatus::Failed;
    return result;
  }
  if (!calls.makeBlocking(descriptor)) {
    result.status = ReadStatus::Failed;
    return result;
  }

  // One byte beyond the limit tells a file that is too long.
  const std::size_t wanted = maxBytes + 1;
  std::string& bytes = result.bytes;
  bytes.resize(static_cast<std::size_t>(
      std::min<std::uint64_t>(std::max<std::uint64_t>(facts->size + 1, kSmallestBuffer), wanted)));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled == wanted) break;
      bytes.resize(std::min(wanted, bytes.size() * 2));
    }
    const ChunkRead chunk = calls.read(descriptor, std::span<char>(bytes).subspan(filled));
    if (chunk.kind == ChunkRead::Kind::End || (chunk.kind == ChunkRead::Kind::Data && chunk.count == 0)) break;
    if (chunk.kind == ChunkRead::Kind::Interrupted) continue;
    if (chunk.kind == ChunkRead::Kind::Failed) {
      bytes.clear();
      result.status = ReadStatus::Failed;
      return result;
    }
    filled += std::min(chunk.count, bytes.size() - filled);
  }
  result.cut = filled > maxBytes;
  bytes.resize(std::min(filled, maxBytes));
  result.status = ReadStatus::Read;
  return result;
}

}  // namespace assets
