// Case-insensitive, Shift_JIS-aware mapping of game file names to the disk.
#include "assets/game_folder_resolver.h"

#include <algorithm>
#include <atomic>

#include "assets/game_file_name.h"
#include "assets/temporary_files.h"
#include "core/cp932.h"

namespace assets {
namespace {

// The folder as the file system resolves it, links included, when it lies
// inside the game folder's own real path.
std::optional<std::filesystem::path> realFolderInside(const std::filesystem::path& folder,
                                                      const std::filesystem::path& root) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  const std::filesystem::path realRoot = std::filesystem::canonical(root, error);
  if (error) return std::nullopt;
  auto [rootEnd, realEnd] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
  if (rootEnd != realRoot.end()) return std::nullopt;
  return real;
}

// Counts the changes all resolvers of the program have made to folders. A
// folder's modification time can be as coarse as a second (the web's
// in-memory file system), so a file another resolver writes in the second a
// listing was made would not show in the time alone.
std::atomic<std::uint64_t> allResolverChanges{0};

}  // namespace

// Without a final separator, so that the folder of every entry found is
// spelled like the folder it was listed from.
GameFolderResolver::GameFolderResolver(const std::filesystem::path& root) : root_(root.lexically_normal()) {
  if (!root_.has_filename() && root_.has_relative_path()) root_ = root_.parent_path();
}

GameFolderResolver::Entry GameFolderResolver::makeEntry(std::string diskName) {
  std::string spelling = diskNameSpelling(diskName);
  return {foldLetterCase(spelling), std::move(spelling), std::move(diskName)};
}

bool GameFolderResolver::entryOrder(const Entry& a, const Entry& b) {
  return a.key != b.key ? a.key < b.key : a.diskName < b.diskName;
}

const GameFolderResolver::Listing* GameFolderResolver::listing(const std::filesystem::path& folder) const {
  std::error_code error;
  const std::filesystem::file_time_type stamp = std::filesystem::last_write_time(folder, error);
  const std::string folderKey = folder.string();
  if (error) {
    listings_.erase(folderKey);
    return nullptr;
  }
  const std::uint64_t changes = othersChanges();
  if (auto found = listings_.find(folderKey);
      found != listings_.end() && found->second.stamp == stamp && found->second.othersChanges == changes)
    return &found->second;

  Listing fresh;
  fresh.stamp = stamp;
  fresh.othersChanges = changes;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    fresh.entries.push_back(makeEntry(it->path().filename().string()));
  }
  if (error) {
    listings_.erase(folderKey);
    return nullptr;
  }
  std::sort(fresh.entries.begin(), fresh.entries.end(), entryOrder);
  return &(listings_[folderKey] = std::move(fresh));
}

std::uint64_t GameFolderResolver::othersChanges() const {
  return allResolverChanges.load(std::memory_order_relaxed) - ownChanges_;
}

std::optional<std::filesystem::path> GameFolderResolver::findIn(const std::filesystem::path& folder,
                                                                std::string_view component) const {
  const std::string key = foldLetterCase(component);
  if (isTemporaryFileName(key)) return std::nullopt;
  const Listing* entries = listing(folder);
  if (!entries) return std::nullopt;
  struct ByKey {
    bool operator()(const Entry& entry, const std::string& value) const { return entry.key < value; }
    bool operator()(const std::string& value, const Entry& entry) const { return value < entry.key; }
  };
  auto [first, last] = std::equal_range(entries->entries.begin(), entries->entries.end(), key, ByKey{});
  if (first == last) return std::nullopt;
  // Two names that differ only in letter case can coexist on this disk: the
  // exact spelling wins, else the first in byte order.
  auto exact = std::find_if(first, last, [&](const Entry& entry) { return entry.spelling == component; });
  return folder / (exact != last ? exact : first)->diskName;
}

void GameFolderResolver::redirectWrites(const std::filesystem::path& folder) {
  writeRoot_ = folder.lexically_normal();
  if (!writeRoot_->has_filename() && writeRoot_->has_relative_path()) writeRoot_ = writeRoot_->parent_path();
}

std::optional<std::filesystem::path> GameFolderResolver::findFrom(const std::filesystem::path& base,
                                                                  const std::vector<std::string>& components) const {
  std::filesystem::path path = base;
  for (const std::string& component : components) {
    std::optional<std::filesystem::path> next = findIn(path, component);
    if (!next) return std::nullopt;
    path = std::move(*next);
  }
  return path;
}

std::optional<std::filesystem::path> GameFolderResolver::find(std::string_view name) const {
  std::optional<std::vector<std::string>> components = splitGameFileName(name);
  if (!components) return std::nullopt;
  if (writeRoot_) {
    if (std::optional<std::filesystem::path> written = findFrom(*writeRoot_, *components)) return written;
  }
  return findFrom(root_, *components);
}

bool GameFolderResolver::isFile(std::string_view name) const {
  std::optional<std::filesystem::path> path = find(name);
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

FileRead GameFolderResolver::readFile(std::string_view name, std::size_t maxBytes) const {
  std::optional<std::filesystem::path> path = find(name);
  if (!path) return {};
  return readRegularFile(*fileCalls_, *path, maxBytes);
}

FileOpening GameFolderResolver::openFile(std::string_view name) const {
  std::optional<std::filesystem::path> path = find(name);
  if (!path) return {};
  return openRegularFile(*fileCalls_, *path);
}

std::optional<std::filesystem::path> GameFolderResolver::writeFolder(const std::vector<std::string>& components) const {
  std::filesystem::path folder = writeRoot();
  // The game folder's own folder at the same depth, while there is one.
  std::optional<std::filesystem::path> gameFolder = root_;
  for (const std::string& component : components) {
    std::error_code error;
    if (gameFolder) gameFolder = findIn(*gameFolder, component);
    std::optional<std::filesystem::path> next = findIn(folder, component);
    if (!next && writeRoot_ && gameFolder && std::filesystem::is_directory(*gameFolder, error)) {
      // Made only where the game has that folder, and spelled as it is.
      next = folder / gameFolder->filename();
      std::filesystem::create_directory(*next, error);
      noteChange(*next, std::filesystem::is_directory(*next, error));
    }
    if (!next || !std::filesystem::is_directory(*next, error)) return std::nullopt;
    folder = std::move(*next);
  }
  return folder;
}

std::optional<std::filesystem::path> GameFolderResolver::pathForWriting(std::string_view name) const {
  std::optional<std::vector<std::string>> components = splitGameFileName(name);
  if (!components || components->empty()) return std::nullopt;
  const std::string fileName = components->back();
  components->pop_back();
  std::optional<std::filesystem::path> folder = writeFolder(*components);
  if (!folder) return std::nullopt;
  if (isTemporaryFileName(foldLetterCase(fileName))) return std::nullopt;
  if (std::optional<std::filesystem::path> existing = findIn(*folder, fileName)) return existing;
  return *folder / core::shiftJisToUtf8(fileName);
}

WriteStatus GameFolderResolver::writeFile(std::string_view name, std::string_view bytes, const FileWriter& writer) {
  std::optional<std::filesystem::path> path = pathForWriting(name);
  if (!path) return WriteStatus::OpenFailed;
  std::error_code error;
  if (std::filesystem::is_directory(*path, error)) return WriteStatus::OpenFailed;
  // Names are checked by their text; the file system may still lead a folder
  // of the game (a link) elsewhere, and nothing is written there.
  const std::optional<std::filesystem::path> folder = realFolderInside(path->parent_path(), writeRoot());
  if (!folder) return WriteStatus::OpenFailed;
  const std::filesystem::path temporary = *folder / newTemporaryFileName();
  WriteStatus status = writer(temporary, bytes);
  if (status == WriteStatus::Written) {
    // A link in the file's place is replaced, never followed.
    std::filesystem::rename(temporary, *folder / path->filename(), error);
    if (error) status = WriteStatus::OpenFailed;
    syncFolder(*folder);
  }
  if (status != WriteStatus::Written) std::filesystem::remove(temporary, error);
  noteChange(*path, std::filesystem::exists(std::filesystem::symlink_status(*path, error)));
  return status;
}

bool GameFolderResolver::makeFolder(std::string_view name) {
  std::optional<std::filesystem::path> path = pathForWriting(name);
  if (!path) return false;
  std::error_code error;
  if (std::filesystem::is_directory(*path, error)) return true;
  if (!realFolderInside(path->parent_path(), writeRoot())) return false;
  std::filesystem::create_directory(*path, error);
  noteChange(*path, std::filesystem::exists(std::filesystem::symlink_status(*path, error)));
  return std::filesystem::is_directory(*path, error);
}

void GameFolderResolver::removeLeftovers() {
  removeTemporaryLeftovers(root_);
  if (writeRoot_) removeTemporaryLeftovers(*writeRoot_);
}

bool GameFolderResolver::removeFile(std::string_view name) {
  // Only what the game wrote: with writes redirected the game folder's own
  // files stay.
  std::optional<std::vector<std::string>> components = splitGameFileName(name);
  if (!components) return false;
  std::optional<std::filesystem::path> path = findFrom(writeRoot(), *components);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return false;
  const bool removed = std::filesystem::remove(*path, error);
  noteChange(*path, !removed);
  return removed;
}

void GameFolderResolver::noteChange(const std::filesystem::path& entry, bool exists) const {
  allResolverChanges.fetch_add(1, std::memory_order_relaxed);
  ++ownChanges_;
  const std::filesystem::path folder = entry.parent_path();
  auto found = listings_.find(folder.string());
  if (found == listings_.end()) return;
  // A listing that another resolver's change has made stale is scanned anew.
  if (found->second.othersChanges != othersChanges()) {
    listings_.erase(found);
    return;
  }
  std::error_code error;
  const std::filesystem::file_time_type stamp = std::filesystem::last_write_time(folder, error);
  if (error) {
    listings_.erase(found);
    return;
  }
  std::vector<Entry>& entries = found->second.entries;
  const std::string diskName = entry.filename().string();
  std::erase_if(entries, [&](const Entry& known) { return known.diskName == diskName; });
  if (exists) {
    Entry added = makeEntry(diskName);
    entries.insert(std::upper_bound(entries.begin(), entries.end(), added, entryOrder), std::move(added));
  }
  found->second.stamp = stamp;
}

}  // namespace assets
