// Overlap of the destination with the source, and the writes into it.
#include "authoring/packer_destination.h"

#include <algorithm>
#include <system_error>

#include "assets/temporary_files.h"
#include "authoring/folder_identity.h"

namespace authoring {
namespace {

namespace fs = std::filesystem;

bool isInside(const fs::path& path, const fs::path& folder) {
  const auto [folderEnd, pathEnd] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folderEnd == folder.end();
}

}  // namespace

std::optional<std::string> overlapWithSource(const fs::path& source, const fs::path& destination) {
  // A destination that does not exist yet lies where its nearest existing
  // folder lies.
  const std::vector<fs::path> destinationAndHolders = folderAndHolders(destination);
  const std::vector<fs::path> sourceAndHolders = folderAndHolders(source);
  std::error_code error;
  if (destination == source || fs::equivalent(source, destination, error))
    return "the destination is the source folder";
  if (isInside(destination, source) || isOneOfFolders(source, destinationAndHolders))
    return "the destination lies inside the source folder";
  if (isInside(source, destination) || isOneOfFolders(destination, sourceAndHolders))
    return "the destination holds the source folder: packing would write into it";
  return std::nullopt;
}

std::optional<std::string> PackedGameWriter::makeFolder(const fs::path& relative) {
  fs::path folder = root_;
  for (const fs::path& component : relative) {
    folder /= component;
    if (madeFolders_.contains(folder)) continue;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (status.type() == fs::file_type::not_found) {
      if (!fs::create_directory(folder, error) && error)
        return "cannot make the folder " + folder.string() + ": " + error.message();
    } else if (fs::is_symlink(status)) {
      return "the destination folder " + folder.string() + " is a link; nothing is written through links";
    } else if (!fs::is_directory(status)) {
      return folder.string() + " stands where a folder of the packed game goes";
    }
    madeFolders_.insert(folder);
  }
  return std::nullopt;
}

std::optional<std::string> PackedGameWriter::write(const fs::path& relative, const assets::PieceSource& pieces) {
  if (std::optional<std::string> error = makeFolder(relative.parent_path())) return error;
  if (!flush_) flush_ = std::make_unique<assets::FileSystemFlush>(root_);
  // The name the game folder's own writes use, so that the game's start-up
  // and the sweep delete what a killed run leaves.
  const fs::path temporary = root_ / relative.parent_path() / assets::newTemporaryFileName();
  if (assets::writeHostFileInPieces(temporary, pieces, assets::FileFlush::Later) != assets::WriteStatus::Written) {
    std::error_code error;
    fs::remove(temporary, error);
    return "cannot write " + (root_ / relative).string();
  }
  written_.push_back({temporary, relative});
  return std::nullopt;
}

std::optional<std::string> PackedGameWriter::commit() {
  if (written_.empty()) return std::nullopt;
  // Every file's data is on the disk before any takes its name.
  const bool flushed = flush_->flush();
  std::optional<std::string> failure;
  if (!flushed) failure = "cannot write the packed game to " + root_.string() + ": the disk did not take it";
  std::error_code error;
  for (const WrittenFile& file : written_) {
    if (!failure) {
      fs::rename(file.temporary, root_ / file.relative, error);
      if (error) {
        failure = "cannot write " + (root_ / file.relative).string() + ": " + error.message();
      } else {
        ++placedFiles_;
      }
    }
    if (failure) fs::remove(file.temporary, error);
  }
  written_.clear();
  // And the names follow them to the disk.
  if (flushed && !flush_->flush() && !failure)
    failure = "cannot write the packed game to " + root_.string() + ": the disk did not take its names";
  return failure;
}

}  // namespace authoring
