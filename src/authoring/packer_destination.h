// The folder a packed game goes to: refused when it overlaps the game being
// packed, its folders made one at a time and never through a link, and each
// file written under a temporary name and renamed (a new folder instead
// made under a temporary name with its files, and renamed), so that a
// packed file is always either the old file or the new one, whole. The
// files are flushed to the disk all at once before they take their names,
// as a flush and a rename for every file make packing many small files
// dozens of times slower than copying them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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

  // Writes the file at `relative` below the root from the pieces, making its
  // folders as needed; why not, if it is not written. It takes its name at
  // the commit: in a folder that stood before, the file is written under a
  // temporary name; a new folder is made under a temporary name, and its
  // files under their own.
  std::optional<std::string> write(const std::filesystem::path& relative, const assets::PieceSource& pieces);
  // Flushes every file written since the last commit to the disk, then
  // gives each file and new folder its name; why not, if they are not all
  // in place (then those not renamed yet are deleted). A file or a link
  // under the name is replaced, never written through.
  std::optional<std::string> commit();
  // Files given their names by the commits so far.
  int placedFiles() const { return placedFiles_; }

 private:
  static constexpr int kNoNewFolder = -1;
  // Where a folder of the packed game is on the disk until the commit, and
  // the new folder it lies in, if any.
  struct Place {
    std::filesystem::path onDisk;
    int newFolder = kNoNewFolder;
  };
  struct WrittenFile {
    std::filesystem::path temporary;
    std::filesystem::path packedPath;
  };
  struct NewFolder {
    std::filesystem::path temporary;
    std::filesystem::path packedPath;
    int files = 0;
  };

  std::optional<std::string> makeFolder(const std::filesystem::path& relative, Place& place);

  std::filesystem::path root_;
  // By their final paths, since the last commit.
  std::map<std::filesystem::path, Place> folders_;
  // Made at the first write, when the root exists, so that it sees every
  // write's failure.
  std::unique_ptr<assets::FileSystemFlush> flush_;
  std::vector<WrittenFile> written_;
  std::vector<NewFolder> newFolders_;
  int placedFiles_ = 0;
};

}  // namespace authoring
