// Reading one file of the game folder without trusting it: it is opened
// without blocking (a FIFO or a device named like a game file cannot hold
// the game), only a regular file is read, never more than its format can
// need, and every failure is a status, never an exception. The system calls
// go through an interface so that tests and fuzzing can make them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/files.h"

namespace assets {

// The size is as the file system tells it; the read finds the truth.
using FileFacts = platform::files::Facts;
using ChunkRead = platform::files::Read;

// The system calls of one read, POSIX-style.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // A descriptor opened for reading without blocking, or -1.
  virtual int openForReading(const std::filesystem::path& path) const = 0;
  virtual std::optional<FileFacts> describe(int descriptor) const = 0;
  // Back to ordinary reads once the file is known to be a regular file.
  virtual bool makeBlocking(int descriptor) const = 0;
  virtual ChunkRead read(int descriptor, std::span<char> buffer) const = 0;
  // A read at an offset, which leaves the descriptor's position alone. Calls
  // that only serve whole-file reads need not offer it: it then fails.
  virtual ChunkRead readAt(int /*descriptor*/, std::uint64_t /*offset*/, std::span<char> /*buffer*/) const {
    return {ChunkRead::Kind::Failed, 0};
  }
  virtual void close(int descriptor) const = 0;
};

// The operating system's calls (platform/files.h).
const FileCalls& hostFileCalls();

enum class ReadStatus { Read, Missing, NotAFile, Failed };

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  // The file, or with `cut` its first maxBytes; empty unless Read.
  std::string bytes;
  bool cut = false;  // the file holds more than maxBytes

  // The whole file was read.
  bool whole() const { return status == ReadStatus::Read && !cut; }
};

// Reads at most maxBytes of the file at `path`. A file that changes while it
// is read is taken as the reads find it.
FileRead readRegularFile(const FileCalls& calls, const std::filesystem::path& path, std::size_t maxBytes);

// A regular file kept open and read in pieces at any offset, for a file too
// big to hold (a movie, read while it plays). Opened as readRegularFile
// opens; one reader at a time.
class OpenedFile {
 public:
  OpenedFile(const FileCalls& calls, int descriptor, std::uint64_t size)
      : calls_(&calls), descriptor_(descriptor), size_(size) {}
  ~OpenedFile();
  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile& operator=(OpenedFile&&) = delete;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  // The size when the file was opened.
  std::uint64_t size() const { return size_; }
  // Up to buffer.size() bytes from `offset`: how many (0 at the end), or
  // nothing when the read fails.
  std::optional<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) const;

 private:
  const FileCalls* calls_;
  int descriptor_;
  std::uint64_t size_;
};

struct FileOpening {
  ReadStatus status = ReadStatus::Missing;
  std::optional<OpenedFile> file;  // when status is Read
};

FileOpening openRegularFile(const FileCalls& calls, const std::filesystem::path& path);

}  // namespace assets
