// The file calls of the code outside the platform: descriptors for the
// guarded reads and the exclusive writes of assets/ (whose checks stay
// there), and a seekable file for the MP3 player's streaming reads. One
// implementation per system: platform/posix/files.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::files {

// A descriptor opened for reading without blocking (a FIFO then cannot hold
// the caller), not made the controlling terminal; -1 when it cannot be.
int openForReading(const std::filesystem::path& path);

struct Facts {
  bool regular = false;
  std::uint64_t size = 0;
};
std::optional<Facts> describe(int descriptor);

// Back to reads that block.
bool makeBlocking(int descriptor);

struct Read {
  enum class Kind { Data, End, Interrupted, Failed };
  Kind kind = Kind::End;
  std::size_t count = 0;  // bytes stored, for Data
};
Read read(int descriptor, std::span<char> buffer);
// A read at `offset` that leaves the descriptor's position alone.
Read readAt(int descriptor, std::uint64_t offset, std::span<char> buffer);

// Creates `path`, which must not exist yet, for writing, following no link;
// -1 when it cannot be.
int createNew(const std::filesystem::path& path);
// Writes all of `bytes`, again after an interruption; false on a failure.
bool writeAll(int descriptor, std::string_view bytes);
// The data written reaches the disk.
bool flushToDisk(int descriptor);
bool close(int descriptor);
// Flushes a folder's entries (a rename into it) to the disk; failures are
// ignored, as some file systems cannot.
void flushFolder(const std::filesystem::path& folder);
// A descriptor of a folder, for flushFileSystem; -1 when it cannot be opened.
int openFolder(const std::filesystem::path& folder);
// Every write to the file system the folder's descriptor lies on reaches the
// disk, in one go; false when one has failed since the descriptor was opened.
bool flushFileSystem(int folderDescriptor);

// A file read in pieces through the C library's buffered reads, positioned
// as it goes; closed when dropped.
class SeekableFile {
 public:
  // Nothing when the file cannot be opened for reading.
  static std::unique_ptr<SeekableFile> open(const std::string& path);
  ~SeekableFile();
  SeekableFile(const SeekableFile&) = delete;
  SeekableFile& operator=(const SeekableFile&) = delete;

  bool seek(std::uint64_t offset);
  bool seekToEnd();
  // The position, or -1 when it cannot be told.
  long position();
  // Up to out.size() bytes from the position: fewer only at the end or on a
  // failure.
  std::size_t read(std::span<std::uint8_t> out);

 private:
  struct Handle;
  explicit SeekableFile(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace platform::files
