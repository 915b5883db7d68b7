// The folder a packed game goes to: refused when it overlaps the game being
// packed, its folders made one at a time and never through a link, and each
// file written under a temporary name and renamed, so that a packed file is
// always either the old file or the new one, whole. The files are flushed to
// the disk all at once before they take their names, as one flush per file
// makes packing many small files dozens of times slower than copying them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/file_writer.h"

namespace authoring {

// Why `destination` cannot take a packed game of `source`, if it cannot: it
// is the source folder, lies inside it or holds it, by their real paths (both
// with their links resolved) or by the identity of the folders.
std::optional<std::string> overlapWithSource(const std::filesystem::path& source,
                                             const std::filesystem::path& destination);

class PackedGameWriter {
 public:
  explicit PackedGameWriter(std::filesystem::path root) : root_(std::move(root)) {}

  // Writes the file at `relative` below the root from the pieces under a
  // temporary name, making its folders as needed; why not, if it is not
  // written. It takes its name at the commit.
  std::optional<std::string> write(const std::filesystem::path& relative, const assets::PieceSource& pieces);
  // Flushes every file written since the last commit to the disk, then
  // gives each its name; why not, if they are not all in place (then those
  // not renamed yet are deleted). A file or a link under the name is
  // replaced, never written through.
  std::optional<std::string> commit();
  // Files given their names by the commits so far.
  int placedFiles() const { return placedFiles_; }

 private:
  struct WrittenFile {
    std::filesystem::path temporary;
    std::filesystem::path relative;
  };

  std::optional<std::string> makeFolder(const std::filesystem::path& relative);

  std::filesystem::path root_;
  std::set<std::filesystem::path> madeFolders_;
  // Made at the first write, when the root exists.
  std::unique_ptr<assets::FileSystemFlush> flush_;
  std::vector<WrittenFile> written_;
  int placedFiles_ = 0;
};

}  // namespace authoring
