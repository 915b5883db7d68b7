// The one way to the game's files: scenario names (Shift_JIS, "\" or "/"
// separators, any letter case) mapped to the files on disk, whose names may
// be spelled in UTF-8 or in raw Shift_JIS. Everything that opens, tests,
// writes or deletes a game file goes through here, and nothing written lands
// outside the game folder, or outside the folder that takes the game's
// writes when the game folder cannot be written (a read-only game).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/file_reader.h"
#include "assets/file_writer.h"

namespace assets {

class GameFolderResolver {
 public:
  GameFolderResolver() = default;
  explicit GameFolderResolver(const std::filesystem::path& root);

  const std::filesystem::path& root() const { return root_; }

  // From now on files are written to and deleted from `folder` instead of
  // the game folder, and a name is looked up there first, so the files the
  // game wrote stand in for the game folder's own as a rewritten file would.
  // Folders of the game folder are made there as writes need them.
  void redirectWrites(const std::filesystem::path& folder);
  // Where files are written: the game folder unless redirected.
  const std::filesystem::path& writeRoot() const { return writeRoot_ ? *writeRoot_ : root_; }

  // The entry on disk (file or folder) that the name means, if there is one.
  std::optional<std::filesystem::path> find(std::string_view shiftJisName) const;
  bool isFile(std::string_view shiftJisName) const;
  // At most maxBytes of the file (see readRegularFile). The file may be a
  // link that leads out of the game folder: players link big asset folders.
  FileRead readFile(std::string_view shiftJisName, std::size_t maxBytes) const;
  // The file kept open for reads in pieces (see OpenedFile).
  FileOpening openFile(std::string_view shiftJisName) const;
  // Tests replace the system calls of reading.
  void setFileCalls(const FileCalls& calls) { fileCalls_ = &calls; }

  // Creates or replaces the file: the existing file of that name in any
  // letter case, else a new file with the name spelled in UTF-8, in the
  // folder the name gives, which must exist and lie inside the game folder
  // also when its links are followed. The bytes go to a fresh temporary file
  // beside it first, flushed to the disk, which replaces the old file only
  // when it is complete, so a failed write never destroys what was there.
  WriteStatus writeFile(std::string_view shiftJisName, std::string_view bytes,
                        const FileWriter& writer = writeHostFile);
  // Makes the folder of that name where writeFile would write a file of
  // that name, unless a folder of that name in any letter case is there;
  // true when it is there afterwards. The listings see it at once, also
  // where folder times count whole seconds.
  bool makeFolder(std::string_view shiftJisName);
  // Deletes the file of that name; folders are left alone.
  bool removeFile(std::string_view shiftJisName);
  // Deletes the temporary files that interrupted writes left behind, in the
  // game folder and in the folder writes go to.
  void removeLeftovers();

 private:
  struct Entry {
    std::string key;       // Shift_JIS spelling, letter case folded
    std::string spelling;  // Shift_JIS spelling
    std::string diskName;  // the name's bytes on disk
  };
  struct Listing {
    std::filesystem::file_time_type stamp;
    std::uint64_t othersChanges = 0;  // othersChanges() when made or brought up to date
    std::vector<Entry> entries;       // sorted by key, then preference
  };

  static Entry makeEntry(std::string diskName);
  static bool entryOrder(const Entry& a, const Entry& b);
  const Listing* listing(const std::filesystem::path& folder) const;
  // How many changes the program's other resolvers have made to folders.
  std::uint64_t othersChanges() const;
  std::optional<std::filesystem::path> findIn(const std::filesystem::path& folder, std::string_view component) const;
  // The entry the name means below `base`.
  std::optional<std::filesystem::path> findFrom(const std::filesystem::path& base,
                                                const std::vector<std::string>& components) const;
  // A folder of the write root for the components: found there, else made
  // there when the game folder has that folder (writes redirected only).
  std::optional<std::filesystem::path> writeFolder(const std::vector<std::string>& components) const;
  // Where writeFile writes; nothing when the folder does not exist or the
  // name leaves the game folder.
  std::optional<std::filesystem::path> pathForWriting(std::string_view shiftJisName) const;
  // Brings a folder's listing up to date after this resolver made or deleted
  // one of its entries, and tells every other resolver's listings that they
  // may be stale.
  void noteChange(const std::filesystem::path& entry, bool exists) const;

  std::filesystem::path root_;
  std::optional<std::filesystem::path> writeRoot_;
  const FileCalls* fileCalls_ = &hostFileCalls();
  // One scan per folder: a listing is used while the folder's modification
  // time is unchanged and no other resolver has changed a folder since, and
  // it is kept up to date by this resolver's own changes.
  mutable std::unordered_map<std::string, Listing> listings_;
  mutable std::uint64_t ownChanges_ = 0;
};

}  // namespace assets
