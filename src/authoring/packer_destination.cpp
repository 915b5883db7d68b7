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

std::optional<std::string> PackedGameWriter::makeFolder(const fs::path& relative, Place& place) {
  fs::path folder = root_;
  place = Place{root_, kNoNewFolder};
  for (const fs::path& component : relative) {
    folder /= component;
    if (const auto made = folders_.find(folder); made != folders_.end()) {
      place = made->second;
      continue;
    }
    std::error_code error;
    if (place.newFolder != kNoNewFolder) {
      // Inside a folder of its own making, under its own name.
      place.onDisk /= component;
      if (!fs::create_directory(place.onDisk, error) && error)
        return "cannot make the folder " + folder.string() + ": " + error.message();
    } else {
      const fs::file_status status = fs::symlink_status(folder, error);
      if (status.type() == fs::file_type::not_found) {
        // Made under a temporary name, whose files need no names of their
        // own until the folder takes its name at the commit.
        const fs::path temporary = place.onDisk / assets::newTemporaryFileName();
        if (!fs::create_directory(temporary, error))
          return "cannot make the folder " + folder.string() + ": " + error.message();
        newFolders_.push_back({temporary, folder, 0});
        place = Place{temporary, static_cast<int>(newFolders_.size()) - 1};
      } else if (fs::is_symlink(status)) {
        return "the destination folder " + folder.string() + " is a link; nothing is written through links";
      } else if (!fs::is_directory(status)) {
        return folder.string() + " stands where a folder of the packed game goes";
      } else {
        place.onDisk = folder;
      }
    }
    folders_[folder] = place;
  }
  return std::nullopt;
}

std::optional<std::string> PackedGameWriter::write(const fs::path& relative, const assets::PieceSource& pieces) {
  if (!flush_) flush_ = std::make_unique<assets::FileSystemFlush>(root_);
  Place place;
  if (std::optional<std::string> error = makeFolder(relative.parent_path(), place)) return error;
  // A file in a folder that stood before is written under the name the game
  // folder's own writes use, so that the game's start-up and the sweep
  // delete what a killed run leaves; in a new folder under its own name.
  const bool inNewFolder = place.newFolder != kNoNewFolder;
  const fs::path path = place.onDisk / (inNewFolder ? relative.filename() : fs::path(assets::newTemporaryFileName()));
  if (assets::writeHostFileInPieces(path, pieces, assets::FileFlush::Later) != assets::WriteStatus::Written) {
    std::error_code error;
    fs::remove(path, error);
    return "cannot write " + (root_ / relative).string();
  }
  if (inNewFolder) {
    ++newFolders_[static_cast<std::size_t>(place.newFolder)].files;
  } else {
    written_.push_back({path, root_ / relative});
  }
  return std::nullopt;
}

std::optional<std::string> PackedGameWriter::commit() {
  if (written_.empty() && newFolders_.empty()) return std::nullopt;
  // Every file's data is on the disk before any takes its name.
  const bool flushed = flush_->flush();
  std::optional<std::string> failure;
  if (!flushed) failure = "cannot write the packed game to " + root_.string() + ": the disk did not take it";
  const auto place = [&](const fs::path& temporary, const fs::path& packedPath, int files) {
    std::error_code error;
    if (!failure) {
      fs::rename(temporary, packedPath, error);
      if (!error) {
        placedFiles_ += files;
        return;
      }
      failure = "cannot write " + packedPath.string() + ": " + error.message();
    }
    fs::remove_all(temporary, error);
  };
  for (const WrittenFile& file : written_) place(file.temporary, file.packedPath, 1);
  for (const NewFolder& folder : newFolders_) place(folder.temporary, folder.packedPath, folder.files);
  written_.clear();
  newFolders_.clear();
  folders_.clear();
  // And the names follow them to the disk.
  if (flushed && !flush_->flush() && !failure)
    failure = "cannot write the packed game to " + root_.string() + ": the disk did not take its names";
  return failure;
}

}  // namespace authoring
