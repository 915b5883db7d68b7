// Writing new files to the disk, with every failure told apart; the
// seam through which tests make writes fail.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace assets {

enum class WriteStatus { Written, OpenFailed, WriteFailed, CloseFailed };

// Creates `path`, which must not exist yet, with `bytes`, flushed to the
// disk. A failed write may leave a partial file behind: the game folder only
// writes fresh temporary files with it.
using FileWriter = std::function<WriteStatus(const std::filesystem::path& path, std::string_view bytes)>;

// Exclusive create that follows no link, so a link or file placed under the
// name beforehand is never written through.
WriteStatus writeHostFile(const std::filesystem::path& path, std::string_view bytes);

// The next piece of a file being written: empty at its end, nothing when the
// bytes cannot be had. A piece stays valid until the next call.
using PieceSource = std::function<std::optional<std::string_view>()>;

// Bytes held whole as one piece, then the end. The bytes must outlive it.
PieceSource onePiece(std::string_view bytes);

// Whether a new file is flushed to the disk before its write returns, or
// later with many others by a FileSystemFlush.
enum class FileFlush { Now, Later };

// writeHostFile with the bytes taken piece by piece, so that a file of any
// size is written in the memory of one piece. A source that fails ends the
// write with WriteFailed.
WriteStatus writeHostFileInPieces(const std::filesystem::path& path, const PieceSource& nextPiece, FileFlush flush);

// Flushes a folder's entries (a rename into it) to the disk; failures are
// ignored, as some file systems cannot.
void syncFolder(const std::filesystem::path& folder);

// The file system a folder lies on, flushed as a whole: many files written
// with FileFlush::Later reach the disk in one go instead of one flush each.
// Made before those writes, so that a write the disk failed on shows.
class FileSystemFlush {
 public:
  explicit FileSystemFlush(const std::filesystem::path& folder);
  ~FileSystemFlush();
  FileSystemFlush(const FileSystemFlush&) = delete;
  FileSystemFlush& operator=(const FileSystemFlush&) = delete;

  // False when the folder could not be opened or a write since it was made
  // has not reached the disk.
  bool flush();

 private:
  int descriptor_;
};

}  // namespace assets
